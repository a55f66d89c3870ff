#include "zerkavo/ui/frmmain.h"

#include "texts.h"
#include "zerkavo/engine/report.h"
#include "zerkavo/ui/fonts.h"
#include "zerkavo/ui/messageboxes.h"
#include "zerkavo/ui/skinframework.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

namespace zerkavo::ui {

namespace {

using engine::BearingError;
using engine::CalcMethod;
using engine::FootingShape;
using engine::ShearMode;

constexpr qreal kWindowPointSize = 8.25;
constexpr qreal kSmallPointSize = 6.75;
constexpr int kClientWidthTwips = 7830;
constexpr int kClientHeightTwips = 7155;

QRect ToPixels(const TwipRect& r) {
    return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width),
            TwipsToPixels(r.height)};
}

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The order Tab moves in; frames and labels never take the focus.
constexpr const char* kFocusOrder[] = {
    "txtC",      "txtGama",     "txtFi",    "OptMostatil", "OptMoraba",      "OptNavari",
    "Optdayere", "txtBod",      "txtTool",  "TxtBeta",     "txtOmgh",        "OptisAab",
    "OptNoAab",  "OptMozei",    "OptKolli", "txtSath",     "txtMakhsoosAab", "txtMakhsooseEshba",
    "OptOmumi",  "OptTerzaghi", "CmdCalc",  "CmdAbout",    "CmdExit",        "TxtResults",
};

// Each input box and the label that names it, for screen readers.
constexpr std::pair<const char*, const char*> kBoxLabels[] = {
    {"txtC", "Label1"},           {"txtGama", "Label2"},
    {"txtFi", "Label3"},          {"txtBod", "lblBod"},
    {"txtTool", "Label4"},        {"TxtBeta", "Label11"},
    {"txtOmgh", "Label5"},        {"txtSath", "Label10"},
    {"txtMakhsoosAab", "Label9"}, {"txtMakhsooseEshba", "Label8"},
    {"TxtResults", "Frame6"},
};

void SetEnabled(const std::vector<QWidget*>& set, bool enabled) {
    for (QWidget* w : set) {
        w->setEnabled(enabled);
    }
}

} // namespace

FrmMain::FrmMain(FrmMainEnvironment env, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_env(std::move(env)) {
    Q_ASSERT(m_env.messages);
    m_symbols.decimal = m_env.locale.decimalPoint().toStdString();
    m_symbols.group = m_env.locale.groupSeparator().toStdString();
    m_symbols.localeDigits = true;

    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(Utf8(texts::kWindowCaption));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/zerkavo.png").arg(size));
    }
    setWindowIcon(icon);
    setLayoutDirection(Qt::RightToLeft);
    setFont(WindowFont(kWindowPointSize));
    // Lets the skin paint the window's own background.
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));

    buildControls();
    bindControls();
    setAccessibleNames();
    setFocusOrder();
    connectHandlers();

    if (const QScreen* s = screen()) {
        move(s->availableGeometry().center() - rect().center());
    }
    startUp();
    // Polish once with the skin in place, then fit captions once; later font or style changes
    // refit through the event filter.
    ensurePolished();
    m_captionsFitted = true;
    for (auto it = m_captionFits.cbegin(); it != m_captionFits.cend(); ++it) {
        fitToCaption(it.key());
    }
    m_inputs.c->setFocus();
}

FrmMain::~FrmMain() = default;

bool FrmMain::ownEnabled(const QWidget* w) {
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

void FrmMain::buildControls() {
    std::map<std::string_view, QWidget*> containers;
    m_controls.reserve(kControls.size());
    for (const ControlSpec& row : kControls) {
        QWidget* container = row.container ? containers.at(row.container) : this;
        const QString caption = Utf8(row.caption);
        QObject* object = nullptr;
        QWidget* widget = nullptr;
        switch (row.kind) {
        case ControlKind::OptionButton: {
            auto* b = new QRadioButton(caption, container);
            // A group per container. Explicit groups: Qt's automatic grouping would take in the
            // options of every frame below the window, not just the window's own.
            auto [group, added] = m_optionGroups.try_emplace(container, nullptr);
            if (added) {
                group->second = new QButtonGroup(this);
            }
            group->second->addButton(b);
            widget = b;
            break;
        }
        case ControlKind::Frame:
            widget = new QGroupBox(caption, container);
            containers.emplace(row.name, widget);
            break;
        case ControlKind::TextBox:
            if (std::string_view(row.name) == "TxtResults") {
                auto* t = new QPlainTextEdit(container);
                t->setLineWrapMode(QPlainTextEdit::NoWrap);
                t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                t->setTabChangesFocus(true);
                widget = t;
            } else {
                auto* e = new QLineEdit(container);
                e->setMaxLength(std::numeric_limits<int>::max());
                widget = e;
            }
            break;
        case ControlKind::PushButton: {
            auto* b = new QPushButton(caption, container);
            b->setAutoDefault(false);
            b->setDefault(false);
            widget = b;
            break;
        }
        case ControlKind::Label:
            widget = new QLabel(caption, container);
            break;
        case ControlKind::SkinComponent:
            m_skin = new SkinFramework(this);
            object = m_skin;
            break;
        }

        if (widget) {
            object = widget;
            widget->setObjectName(QString::fromLatin1(row.name));
            widget->setGeometry(ToPixels(row.rect));
            widget->setLayoutDirection(row.direction == ControlSpec::Dir::Ltr ? Qt::LeftToRight
                                                                              : Qt::RightToLeft);
            if (row.font == ControlSpec::Font::Small) {
                widget->setFont(WindowFont(kSmallPointSize));
            } else if (row.font == ControlSpec::Font::Mono) {
                widget->setFont(MonoFont(kWindowPointSize));
            }
            const Qt::Alignment rightAligned =
                Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
            if (auto* e = qobject_cast<QLineEdit*>(widget)) {
                if (row.align == ControlSpec::Align::Centre) {
                    e->setAlignment(Qt::AlignCenter);
                } else if (row.align == ControlSpec::Align::Right) {
                    e->setAlignment(rightAligned);
                }
            }
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setAlignment(rightAligned);
            }
            if (row.kind == ControlKind::Label || row.kind == ControlKind::OptionButton) {
                m_captionFits.insert(widget, ToPixels(row.rect));
                widget->installEventFilter(this);
            }
        }
        m_controls.push_back({&row, object});
    }

    // Qt stacks later siblings on top; the control listed earlier must lie above.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        if (auto* w = qobject_cast<QWidget*>(it->object)) {
            w->raise();
        }
    }
}

template <typename T> T* FrmMain::control(const char* name) const {
    for (const Control& c : m_controls) {
        if (std::string_view(c.row->name) == name) {
            return qobject_cast<T*>(c.object);
        }
    }
    return nullptr;
}

void FrmMain::bindControls() {
    m_options = {control<QRadioButton>("OptMozei"),    control<QRadioButton>("OptKolli"),
                 control<QRadioButton>("OptOmumi"),    control<QRadioButton>("OptTerzaghi"),
                 control<QRadioButton>("OptNoAab"),    control<QRadioButton>("OptisAab"),
                 control<QRadioButton>("OptMostatil"), control<QRadioButton>("Optdayere"),
                 control<QRadioButton>("OptNavari"),   control<QRadioButton>("OptMoraba")};
    m_inputs = {control<QLineEdit>("txtSath"),
                control<QLineEdit>("txtMakhsoosAab"),
                control<QLineEdit>("txtMakhsooseEshba"),
                control<QLineEdit>("TxtBeta"),
                control<QLineEdit>("txtTool"),
                control<QLineEdit>("txtOmgh"),
                control<QLineEdit>("txtBod"),
                control<QLineEdit>("txtFi"),
                control<QLineEdit>("txtGama"),
                control<QLineEdit>("txtC"),
                control<QPlainTextEdit>("TxtResults")};
    m_labels = {control<QLabel>("lblBod"), control<QLabel>("lblShoa"), control<QLabel>("Label4")};
    m_buttons = {control<QPushButton>("CmdCalc"), control<QPushButton>("CmdAbout"),
                 control<QPushButton>("CmdExit")};

    const auto set = [this](std::initializer_list<const char*> names) {
        std::vector<QWidget*> widgets;
        for (const char* n : names) {
            widgets.push_back(control<QWidget>(n));
        }
        return widgets;
    };
    m_sets.groundwaterFields = set({"Frame4", "Label10", "Label8", "Label9", "txtSath",
                                    "txtMakhsoosAab", "txtMakhsooseEshba"});
    m_sets.terzaghiOptions =
        set({"Frame3", "OptisAab", "OptNoAab", "Label6", "Label7", "OptMozei", "OptKolli"});
    m_sets.loadAngle = set({"TxtBeta", "Label11"});
    m_sets.length = set({"txtTool", "Label4"});
}

void FrmMain::setAccessibleNames() {
    for (const auto& [box, label] : kBoxLabels) {
        QString name;
        if (auto* l = control<QLabel>(label)) {
            name = l->text();
        } else if (auto* g = control<QGroupBox>(label)) {
            name = g->title();
        }
        name.remove(QLatin1Char(':'));
        control<QWidget>(box)->setAccessibleName(name.trimmed());
    }
    for (const Control& c : m_controls) {
        if (auto* b = qobject_cast<QAbstractButton*>(c.object)) {
            b->setAccessibleName(b->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(c.object)) {
            g->setAccessibleName(g->title().remove(QLatin1Char(':')).trimmed());
        }
    }
}

void FrmMain::setFocusOrder() {
    QWidget* previous = nullptr;
    for (const char* name : kFocusOrder) {
        QWidget* w = control<QWidget>(name);
        if (previous) {
            setTabOrder(previous, w);
        }
        previous = w;
    }
}

void FrmMain::connectHandlers() {
    const std::pair<QRadioButton*, void (FrmMain::*)()> handlers[] = {
        {m_options.navari, &FrmMain::onStrip},         {m_options.moraba, &FrmMain::onSquare},
        {m_options.dayere, &FrmMain::onCircle},        {m_options.mostatil, &FrmMain::onRectangle},
        {m_options.isAab, &FrmMain::onGroundwaterYes}, {m_options.noAab, &FrmMain::onGroundwaterNo},
        {m_options.omumi, &FrmMain::onGeneralMethod},  {m_options.terzaghi, &FrmMain::onTerzaghi},
    };
    // Only a change to selected runs a handler: clicks, arrow keys and selections from code alike.
    for (const auto& [button, handler] : handlers) {
        connect(button, &QRadioButton::toggled, this, [this, handler = handler](bool selected) {
            if (selected) {
                (this->*handler)();
            }
        });
    }
    for (const Control& c : m_controls) {
        if (auto* b = qobject_cast<QRadioButton*>(c.object)) {
            connect(b, &QRadioButton::toggled, this,
                    [this, b] { syncGroupTabFocus(b->parentWidget()); });
        }
    }
    connect(m_buttons.calc, &QPushButton::clicked, this, &FrmMain::calculate);
    connect(m_buttons.about, &QPushButton::clicked, this, &FrmMain::about);
    connect(m_buttons.exit, &QPushButton::clicked, this, &FrmMain::exitProgram);

    // The choices the window is built with; no handler runs for them.
    m_options.kolli->setChecked(true);
    m_options.omumi->setChecked(true);
    for (QWidget* container : {static_cast<QWidget*>(this), control<QWidget>("Frame2"),
                               control<QWidget>("Frame3"), control<QWidget>("Frame5")}) {
        syncGroupTabFocus(container);
    }
}

void FrmMain::startUp() {
    m_options.moraba->setChecked(true);
    m_options.isAab->setChecked(true);
    m_options.omumi->setChecked(true);
    onGeneralMethod();
    m_options.kolli->setChecked(true);
    applySkin();
}

void FrmMain::applySkin() {
    const QString folder =
        m_env.skinFolder.isEmpty()
            ? QCoreApplication::applicationDirPath() + QDir::separator() + QStringLiteral("Skin")
            : m_env.skinFolder;
    m_skin->invoke(SkinFramework::LoadSkin, {folder, QStringLiteral("NORMALBLUE.ini")});
    m_skin->invoke(SkinFramework::ApplyWindow,
                   {static_cast<qint32>(static_cast<quint32>(winId()))});
    m_skin->invoke(
        SkinFramework::ApplyOptions,
        {SkinFramework::ApplyFrame | SkinFramework::ApplyColors | SkinFramework::ApplyMetrics});
    m_skin->invoke(SkinFramework::AutoApplyNewWindows, {true});
    m_skin->invoke(SkinFramework::AutoApplyControls, {true});
}

void FrmMain::showDimensionLabel(bool radius) {
    m_labels.bod->setVisible(!radius);
    m_labels.shoa->setVisible(radius);
    m_inputs.bod->setAccessibleName((radius ? m_labels.shoa : m_labels.bod)->text());
}

void FrmMain::onStrip() {
    onSquare();
}

void FrmMain::onSquare() {
    showDimensionLabel(false);
    SetEnabled(m_sets.length, false);
}

void FrmMain::onCircle() {
    showDimensionLabel(true);
    SetEnabled(m_sets.length, false);
}

void FrmMain::onRectangle() {
    // Under Terzaghi the option is disabled; a selection from code changes nothing else.
    if (!m_options.omumi->isChecked()) {
        return;
    }
    showDimensionLabel(false);
    SetEnabled(m_sets.length, true);
}

void FrmMain::onGroundwaterYes() {
    SetEnabled(m_sets.groundwaterFields, true);
}

void FrmMain::onGroundwaterNo() {
    SetEnabled(m_sets.groundwaterFields, false);
}

void FrmMain::onGeneralMethod() {
    m_options.mostatil->setEnabled(true);
    SetEnabled(m_sets.loadAngle, true);
    SetEnabled(m_sets.terzaghiOptions, false);
    SetEnabled(m_sets.length, m_options.mostatil->isChecked());
}

void FrmMain::onTerzaghi() {
    SetEnabled(m_sets.loadAngle, false);
    SetEnabled(m_sets.terzaghiOptions, true);
    SetEnabled(m_sets.length, false);
    m_options.mostatil->setEnabled(false);
    if (m_options.mostatil->isChecked()) {
        const QString text = Utf8(texts::kShapeLine1) + QStringLiteral("\r\n") +
                             Utf8(texts::kShapeLine2) + QStringLiteral("\r\n\r\n") +
                             Utf8(texts::kShapeLine3);
        m_env.messages->show(this, MessageBoxes::Icon::Warning, Utf8(texts::kShapeTitle), text);
        m_options.moraba->setChecked(true);
    }
}

QLineEdit* FrmMain::firstEligibleBox(const std::function<bool(const QString&)>& fails) const {
    for (const Control& c : m_controls) {
        if (c.row->kind != ControlKind::TextBox || std::string_view(c.row->name) == "TxtResults") {
            continue;
        }
        auto* box = qobject_cast<QLineEdit*>(c.object);
        if (box && ownEnabled(box) && fails(box->text())) {
            return box;
        }
    }
    return nullptr;
}

void FrmMain::reportInputProblem(QLineEdit* box, const char* message) {
    m_env.messages->show(this, MessageBoxes::Icon::Warning, Utf8(texts::kInputTitle),
                         Utf8(message));
    box->setSelection(0, static_cast<int>(box->text().size()));
    box->setFocus(Qt::OtherFocusReason);
}

std::optional<double> FrmMain::toNumber(const QString& text) const {
    return engine::ParseNumber(text.toStdString(), m_symbols);
}

engine::BearingInput FrmMain::readInput() const {
    // Every box read here passed the number check; NaN would only reach the no-result text.
    const auto read = [this](const QLineEdit* box) {
        return toNumber(box->text()).value_or(std::numeric_limits<double>::quiet_NaN());
    };
    engine::BearingInput in;
    in.Df = read(m_inputs.omgh);
    in.c = read(m_inputs.c);
    in.B = read(m_inputs.bod);
    in.phi = read(m_inputs.fi);
    in.gamma = read(m_inputs.gama);
    in.method = m_options.terzaghi->isChecked() ? CalcMethod::Terzaghi : CalcMethod::General;
    if (m_options.navari->isChecked()) {
        in.shape = FootingShape::Strip;
    } else if (m_options.dayere->isChecked()) {
        in.shape = FootingShape::Circle;
    } else if (m_options.mostatil->isChecked()) {
        in.shape = FootingShape::Rectangle;
    } else {
        in.shape = FootingShape::Square;
    }
    in.shear = m_options.kolli->isChecked() ? ShearMode::GeneralShear : ShearMode::LocalShear;
    in.hasGroundwater = m_options.isAab->isChecked();
    if (in.method == CalcMethod::Terzaghi && in.hasGroundwater) {
        in.Dw = read(m_inputs.sath);
        in.gammaW = read(m_inputs.makhsoosAab);
        in.gammaSat = read(m_inputs.makhsooseEshba);
    }
    if (in.method == CalcMethod::General) {
        in.beta = read(m_inputs.beta);
        if (in.shape == FootingShape::Rectangle) {
            in.L = read(m_inputs.tool);
        }
    }
    return in;
}

QString FrmMain::noResultText(BearingError error) const {
    switch (error) {
    case BearingError::ZeroWidth:
        return Utf8(texts::kErrZeroWidth);
    case BearingError::ZeroLength:
        return Utf8(texts::kErrZeroLength);
    case BearingError::PhiNear90:
        return Utf8(texts::kErrPhiNear90);
    case BearingError::None:
    case BearingError::TerzaghiRectangle:
    case BearingError::NoFiniteResult:
        break;
    }
    return Utf8(texts::kErrOther);
}

void FrmMain::calculate() {
    if (QLineEdit* box = firstEligibleBox([](const QString& t) { return t.isEmpty(); })) {
        reportInputProblem(box, texts::kEmptyMessage);
        return;
    }
    if (QLineEdit* box =
            firstEligibleBox([this](const QString& t) { return !toNumber(t).has_value(); })) {
        reportInputProblem(box, texts::kNotNumberMessage);
        return;
    }
    m_inputs.results->setPlainText(QString());
    const engine::BearingOutcome outcome = engine::ComputeBearing(readInput());
    if (outcome.ok()) {
        const std::string report =
            engine::FormatReport(outcome.result, m_env.locale.decimalPoint().toStdString());
        m_inputs.results->setPlainText(QString::fromStdString(report));
    } else {
        m_inputs.results->setPlainText(noResultText(outcome.error));
    }
}

void FrmMain::about() {
    const char* const lines[] = {texts::kAbout1, texts::kAbout2, texts::kAbout3, texts::kAbout4,
                                 texts::kAbout5, texts::kAbout6, texts::kAbout7};
    QStringList text;
    for (const char* line : lines) {
        text << Utf8(line);
    }
    m_env.messages->show(this, MessageBoxes::Icon::Information, Utf8(texts::kAboutTitle),
                         text.join(QStringLiteral("\r\n")));
}

void FrmMain::exitProgram() {
    if (m_env.quit) {
        m_env.quit();
    } else {
        QCoreApplication::exit(0);
    }
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // Qt does not count tool windows when deciding to quit: closing must end the program here.
    event->accept();
    exitProgram();
}

void FrmMain::syncGroupTabFocus(QWidget* container) {
    // Tab enters an option group at its selected option only.
    const QList<QAbstractButton*> group = m_optionGroups.at(container)->buttons();
    const bool anySelected = std::any_of(group.begin(), group.end(),
                                         [](const QAbstractButton* b) { return b->isChecked(); });
    for (QAbstractButton* b : group) {
        b->setFocusPolicy(!anySelected || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool FrmMain::moveInGroup(QRadioButton* from, int step) {
    // The group in reading order, right to left.
    QList<QAbstractButton*> group = m_optionGroups.at(from->parentWidget())->buttons();
    std::sort(group.begin(), group.end(),
              [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() > b->x(); });
    const auto n = group.size();
    auto index = group.indexOf(from);
    for (qsizetype k = 1; k < n; ++k) {
        QAbstractButton* candidate = group.at(((index + step * k) % n + n) % n);
        if (candidate->isEnabled() && candidate->isVisibleTo(this)) {
            candidate->setFocus(Qt::TabFocusReason);
            candidate->setChecked(true);
            return true;
        }
    }
    return false;
}

void FrmMain::fitToCaption(QWidget* w) {
    // Labels size themselves to their caption and option buttons never clip theirs, whatever
    // font or skin is in use. Both keep the right edge where the table puts it: that is where a
    // right-to-left reader starts, and where an option's indicator sits.
    const QRect table = m_captionFits.value(w);
    const QSize hint = w->sizeHint();
    if (qobject_cast<QRadioButton*>(w)) {
        // A 13-pixel row can be shorter than the indicator at high scale factors: grow
        // downwards, by the indicator alone so options in one row stay aligned.
        const int indicator =
            w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, w);
        const QSize size(std::max(table.width(), hint.width()),
                         std::max(table.height(), indicator + 2));
        w->setGeometry(table.right() + 1 - size.width(), table.top(), size.width(), size.height());
        return;
    }
    // Marks above the letters (the madda of alef) rise higher than some fonts' ascent: give the
    // label room above and below while its text stays where the table puts it.
    constexpr int kMarkRoom = 2;
    w->setGeometry(table.right() + 1 - hint.width(), table.top() - kMarkRoom, hint.width(),
                   hint.height() + 2 * kMarkRoom);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && m_captionsFitted && m_captionFits.contains(w)) {
            fitToCaption(w);
        }
        break;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QRadioButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (button && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Left and down go on in reading order (right to left); right and up go back.
            switch (key->key()) {
            case Qt::Key_Left:
            case Qt::Key_Down:
                moveInGroup(button, +1);
                return true;
            case Qt::Key_Right:
            case Qt::Key_Up:
                moveInGroup(button, -1);
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zerkavo::ui
