// Random sequences of user actions, each checked step by step against a small model of what the
// window must show. Every sequence comes from its own seed, so a failure names the seed and the
// steps that led to it, and ZERKAVO_MODEL_SEED=<seed> ZERKAVO_MODEL_SEQUENCES=1 replays it.
// ZERKAVO_MODEL_SEQUENCES sets how many sequences run (200 by default).

#include "window_fixture.h"

#include "zerkavo/engine/bearing.h"
#include "zerkavo/engine/number.h"
#include "zerkavo/engine/report.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zerkavo::ui::test {
namespace {

using engine::BearingError;
using engine::CalcMethod;
using engine::FootingShape;
using engine::ShearMode;

constexpr int kDefaultSequences = 200;
constexpr std::uint32_t kDefaultSeed = 1387;

const QString kInputTitle = Persian("خطا در ورود اطلاعات");
const QString kEmptyMessage = Persian("لطفا اطلاعات را به دقت تكميل نماييد");
const QString kNotNumberMessage = Persian("لطفا مقادير را عددي وارد نماييد");
const QString kShapeTitle = Persian("اصلاح شكل هندسي شالوده");
const QString kShapeText = Persian("لطفا شكل را اصلاح نماييد زيرا روش ترزاقي\r\n"
                                   "قادر به محاسبه مستطيل نمي باشد.\r\n\r\n"
                                   "شكل خودكار به مربع تغيير داده مي شود");
const QString kAboutTitle = Persian("درباره");

QString NoResultSentence(BearingError error) {
    switch (error) {
    case BearingError::ZeroWidth:
        return Persian("بُعد شالوده صفر است؛ با بُعد صفر نتيجه عددي متناهي به دست نمي آيد.");
    case BearingError::ZeroLength:
        return Persian("طول شالوده صفر است؛ با طول صفر نتيجه عددي متناهي به دست نمي آيد.");
    case BearingError::PhiNear90:
        return Persian("زاويه اصطكاك داخلي به 90 درجه بسيار نزديك است و ضرايب ظرفيت باربري از "
                       "محدوده اعداد قابل نمايش بيرون مي روند.");
    default:
        return Persian("براي اين داده ها نتيجه عددي متناهي به دست نمي آيد.");
    }
}

// The input boxes in control order, the order both passes of Calculate walk.
const std::array<std::string_view, 10> kBoxesInControlOrder = {
    "txtSath", "txtMakhsoosAab", "txtMakhsooseEshba", "TxtBeta", "txtTool", "txtOmgh",
    "txtBod",  "txtFi",          "txtGama",           "txtC"};

// Tab order; frames and labels never take the focus.
const std::array<std::string_view, 24> kFocusOrder = {
    "txtC",      "txtGama",     "txtFi",    "OptMostatil", "OptMoraba",      "OptNavari",
    "Optdayere", "txtBod",      "txtTool",  "TxtBeta",     "txtOmgh",        "OptisAab",
    "OptNoAab",  "OptMozei",    "OptKolli", "txtSath",     "txtMakhsoosAab", "txtMakhsooseEshba",
    "OptOmumi",  "OptTerzaghi", "CmdCalc",  "CmdAbout",    "CmdExit",        "TxtResults"};

// Each option group in reading order, right to left: Left and Down go on, Right and Up go back.
const std::vector<std::vector<std::string_view>> kGroups = {
    {"OptMostatil", "OptMoraba", "OptNavari", "Optdayere"},
    {"OptisAab", "OptNoAab"},
    {"OptMozei", "OptKolli"},
    {"OptOmumi", "OptTerzaghi"}};

const std::array<std::string_view, 10> kOptions = {
    "OptMostatil", "OptMoraba", "OptNavari", "Optdayere", "OptisAab",
    "OptNoAab",    "OptMozei",  "OptKolli",  "OptOmumi",  "OptTerzaghi"};

const std::array<std::string_view, 7> kGroundwaterFields = {
    "Frame4", "Label10", "Label8", "Label9", "txtSath", "txtMakhsoosAab", "txtMakhsooseEshba"};
const std::array<std::string_view, 7> kTerzaghiOptions = {
    "Frame3", "OptisAab", "OptNoAab", "Label6", "Label7", "OptMozei", "OptKolli"};

template <typename Range> bool Contains(const Range& range, std::string_view name) {
    return std::find(std::begin(range), std::end(range), name) != std::end(range);
}

const std::vector<std::string_view>* GroupOf(std::string_view option) {
    for (const auto& group : kGroups) {
        if (Contains(group, option)) {
            return &group;
        }
    }
    return nullptr;
}

// A box's text and what it means as a number, worked out when the text was made.
struct BoxText {
    QString text;
    std::optional<double> value;
};

// What the window must show: the choices, the texts, the results box and the focus.
struct Model {
    CalcMethod method = CalcMethod::General;
    FootingShape shape = FootingShape::Square;
    bool groundwater = true;
    ShearMode shear = ShearMode::GeneralShear;
    std::map<std::string, BoxText, std::less<>> boxes;
    QString results;
    std::string focus = "txtC";

    bool selected(std::string_view option) const {
        if (option == "OptOmumi") {
            return method == CalcMethod::General;
        }
        if (option == "OptTerzaghi") {
            return method == CalcMethod::Terzaghi;
        }
        if (option == "OptMostatil") {
            return shape == FootingShape::Rectangle;
        }
        if (option == "OptMoraba") {
            return shape == FootingShape::Square;
        }
        if (option == "OptNavari") {
            return shape == FootingShape::Strip;
        }
        if (option == "Optdayere") {
            return shape == FootingShape::Circle;
        }
        if (option == "OptisAab") {
            return groundwater;
        }
        if (option == "OptNoAab") {
            return !groundwater;
        }
        if (option == "OptKolli") {
            return shear == ShearMode::GeneralShear;
        }
        return shear == ShearMode::LocalShear; // OptMozei
    }

    // The derived rule: a control's own enabled state follows from the choices alone.
    bool enabled(std::string_view name) const {
        const bool general = method == CalcMethod::General;
        if (name == "TxtBeta" || name == "Label11" || name == "OptMostatil") {
            return general;
        }
        if (Contains(kTerzaghiOptions, name)) {
            return !general;
        }
        if (name == "txtTool" || name == "Label4") {
            return general && shape == FootingShape::Rectangle;
        }
        if (Contains(kGroundwaterFields, name)) {
            return groundwater;
        }
        return true;
    }

    bool shown(std::string_view name) const {
        if (name == "lblShoa") {
            return shape == FootingShape::Circle;
        }
        if (name == "lblBod") {
            return shape != FootingShape::Circle;
        }
        return true;
    }
};

struct Message {
    MessageBoxes::Icon icon;
    QString title;
    QString text;
};

// What one step must leave behind beyond the model's state.
struct StepExpectation {
    std::vector<Message> messages;
    std::string stoppedAt; // Calculate stopped here: the whole text is selected
};

// Figures printed at the end, so a run shows what it covered.
struct Tally {
    long steps = 0;
    long emptyStops = 0;
    long numberStops = 0;
    long reports = 0;
    long noResults = 0;
    long shapeWarnings = 0;
    long arrowMoves = 0;
    long disabledClicks = 0;
    long pastes = 0;
    long longTexts = 0;
    std::map<std::string, long> sequencesByLocale;
};

QString Abbreviated(const QString& text) {
    QString shown = text.size() > 48 ? text.left(40) : text;
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QChar(0x00A0), QStringLiteral("<nbsp>"))
        .replace(QChar(0x202F), QStringLiteral("<nnbsp>"));
    if (text.size() > 48) {
        shown += QStringLiteral("...(%1 chars)").arg(text.size());
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

std::string Describe(const std::optional<double>& v) {
    if (!v) {
        return "not a number";
    }
    std::ostringstream out;
    out.precision(17);
    out << *v;
    return out.str();
}

// Makes the texts a user types: numbers in every form the numeric rule knows, and the near
// misses it must refuse. Each text comes with its meaning, worked out here from how the text was
// built rather than by asking the rule.
class TextMaker {
public:
    TextMaker(std::mt19937& rng, const QLocale& locale)
        : m_rng(rng), m_decimal(locale.decimalPoint()), m_group(locale.groupSeparator()) {
        m_accepted = {m_decimal, QString(QChar(0x066B))};
        if (m_group != QStringLiteral(".")) {
            m_accepted << QStringLiteral(".");
        }
    }

    // Anything at all.
    BoxText anything() {
        const int r = below(100);
        if (r < 25) {
            return engineering(below(2) == 0);
        }
        if (r < 55) {
            return number(randomParts());
        }
        if (r < 72) {
            return junk();
        }
        if (r < 80) {
            return {QString(), std::nullopt};
        }
        if (r < 85) {
            return {blanks(1 + below(3)), std::nullopt};
        }
        if (r < 89) {
            return longText();
        }
        return letters();
    }

    // A value an engineer types, in any accepted form; phi-like values stay below 90 degrees.
    BoxText engineering(bool angle) {
        Parts p;
        p.sign = below(20) == 0 ? QStringLiteral("-")
                                : (below(20) == 0 ? QStringLiteral("+") : QString());
        p.intDigits = std::to_string(angle ? below(46) : below(31));
        if (below(3) == 0) {
            p.separator = m_accepted.at(below(static_cast<int>(m_accepted.size())));
            p.fracDigits = digits(below(4));
        }
        if (below(12) == 0) {
            p.expMark = below(2) == 0 ? QStringLiteral("e") : QStringLiteral("E");
            p.expSign = below(2) == 0 ? QStringLiteral("-") : QString();
            p.expDigits = std::to_string(below(2));
        }
        p.script = pickScript();
        if (below(6) == 0) {
            p.lead = blanks(below(2));
            p.trail = blanks(1 + below(2));
        }
        return number(p);
    }

    // A text holding a tab or non-printing character cannot be typed key by key.
    static bool needsPaste(const QString& text) {
        return text.size() > 64 || std::any_of(text.begin(), text.end(), [](QChar c) {
                   return !c.isPrint() || c == QLatin1Char('\t');
               });
    }

private:
    struct Parts {
        QString lead;
        QString sign;
        std::string intDigits;
        QString separator; // empty: none
        std::string fracDigits;
        QString expMark; // empty: no exponent
        QString expSign;
        std::string expDigits;
        QString trail;
        int script = 0; // 0 ASCII, 1 Persian, 2 Arabic-Indic
    };

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    std::string digits(int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += static_cast<char>('0' + below(10));
        }
        return out;
    }

    int pickScript() {
        const int r = below(20);
        return r < 12 ? 0 : (r < 17 ? 1 : 2);
    }

    static QString inScript(const std::string& ascii, int script) {
        QString out;
        for (const char ch : ascii) {
            const int d = ch - '0';
            out += script == 0 ? QChar(ch) : QChar((script == 1 ? 0x06F0 : 0x0660) + d);
        }
        return out;
    }

    // Blanks that can be typed; tabs and the narrow no-break space come by pasting.
    QString blanks(int count) {
        static const QChar kBlanks[] = {QLatin1Char(' '), QChar(0x00A0), QLatin1Char('\t'),
                                        QChar(0x202F)};
        QString out;
        for (int i = 0; i < count; ++i) {
            out += kBlanks[below(4)];
        }
        return out;
    }

    Parts randomParts() {
        static const QString kSeparators[] = {QStringLiteral("."), QStringLiteral(","),
                                              QString(QChar(0x066B)), QString(QChar(0x066C))};
        Parts p;
        const int s = below(6);
        p.sign = s == 0 ? QStringLiteral("-") : (s == 1 ? QStringLiteral("+") : QString());
        p.intDigits = digits(below(7));
        if (below(2) == 0) {
            p.separator = below(3) == 0 ? m_decimal : kSeparators[below(4)];
            p.fracDigits = digits(below(7));
        }
        if (below(3) == 0) {
            p.expMark = below(2) == 0 ? QStringLiteral("e") : QStringLiteral("E");
            const int es = below(3);
            p.expSign = es == 0 ? QStringLiteral("-") : (es == 1 ? QStringLiteral("+") : QString());
            // Up to 400 overflows; negative exponents stay far from the underflow range.
            const int e = p.expSign == QStringLiteral("-") ? below(251) : below(401);
            p.expDigits = below(10) == 0 ? std::string() : std::to_string(e);
        }
        p.script = pickScript();
        if (below(4) == 0) {
            p.lead = blanks(below(3));
            p.trail = blanks(below(3));
        }
        return p;
    }

    BoxText number(const Parts& p) {
        const QString text = p.lead + p.sign + inScript(p.intDigits, p.script) + p.separator +
                             inScript(p.fracDigits, p.script) + p.expMark + p.expSign +
                             inScript(p.expDigits, p.script) + p.trail;
        const bool wellFormed = !(p.intDigits.empty() && p.fracDigits.empty()) &&
                                (p.separator.isEmpty() || m_accepted.contains(p.separator)) &&
                                (p.expMark.isEmpty() || !p.expDigits.empty());
        if (!wellFormed) {
            return {text, std::nullopt};
        }
        std::string ascii = p.sign == QStringLiteral("-") ? "-" : "";
        ascii += p.intDigits + (p.separator.isEmpty() ? "" : ".") + p.fracDigits;
        if (!p.expMark.isEmpty()) {
            ascii += "e" + p.expSign.toStdString() + p.expDigits;
        }
        return {text, Convert(ascii)};
    }

    // Overflow is the only range error: the makers keep clear of underflow.
    static std::optional<double> Convert(const std::string& ascii) {
        double value = 0;
        const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size() ||
            !std::isfinite(value)) {
            return std::nullopt;
        }
        return value;
    }

    // Never numbers, whatever the locale.
    BoxText junk() {
        static const char* const kJunk[] = {
            "abc",    "x",   "1 2", "1..2",     "inf",   "-inf",  "nan",  "NaN",   "-",     "+",
            ".",      "٫",   "e",   "1e",       "1e+",   "e5",    "0x1A", "--1",   "+-1",   "1e999",
            "-1e400", "12a", "۱۲x", "1.000,5",  "(1)",   "1e1.5", "½",    "١٬٠٠٠", "٣٫٥٫١", "1,2,3",
            "１２",   "१२",  "∞",   "Infinity", "1_000", "۱ ۲",   "1-",   "1+1",   "1e2e3", "٫٫",
        };
        return {QString::fromUtf8(kJunk[below(static_cast<int>(std::size(kJunk)))]), std::nullopt};
    }

    // Past the 32767 characters a line edit holds by default.
    BoxText longText() {
        constexpr int kLong = 40000;
        switch (below(5)) {
        case 0:
            return {QString(kLong, QLatin1Char('0')) + QStringLiteral("1") + m_decimal +
                        QStringLiteral("5"),
                    1.5};
        case 1:
            return {QStringLiteral("1") + QString(kLong, QLatin1Char('0')), std::nullopt};
        case 2: {
            const std::string fraction = "0." + digits(kLong);
            return {QStringLiteral("0") + m_decimal + QString::fromStdString(fraction.substr(2)),
                    Convert(fraction)};
        }
        case 3:
            return {QString(kLong, QChar(0x06F0)) + QChar(0x06F7), 7.0};
        default:
            return {QString(kLong, QLatin1Char('x')), std::nullopt};
        }
    }

    // Always holds a letter no number contains.
    BoxText letters() {
        static const QString kPool = QStringLiteral("0123456789.,+- ") + Persian("۱۲٫ابپكي");
        static const QString kLetters = QStringLiteral("abcdfxyzABCXYZ") + Persian("ابپكي");
        QString text;
        const int n = 1 + below(10);
        for (int i = 0; i < n; ++i) {
            text += kPool.at(below(static_cast<int>(kPool.size())));
        }
        text.insert(below(static_cast<int>(text.size()) + 1),
                    kLetters.at(below(static_cast<int>(kLetters.size()))));
        return {text, std::nullopt};
    }

    std::mt19937& m_rng;
    QString m_decimal;
    QString m_group;
    QStringList m_accepted;
};

class ModelTest : public WindowTest {
protected:
    enum class Action {
        ClickOption,
        Arrow,
        Tab,
        BackTab,
        Type,
        FillForm,
        TypeResults,
        Calculate,
        About
    };

    // One sequence from its seed; false when it found a fault (already reported).
    bool runSequence(std::uint32_t seed, Tally& tally);

private:
    bool step(const std::string& what, const StepExpectation& expected);
    void check(const StepExpectation& expected, std::vector<std::string>& problems);

    bool effectivelyEnabled(std::string_view name) const {
        const QWidget* parent = m_widgets.at(std::string(name))->parentWidget();
        return m_model.enabled(name) &&
               (parent == window.get() || m_model.enabled(parent->objectName().toStdString()));
    }
    void select(std::string_view option, StepExpectation& expected);
    std::string nextFocus(bool forward) const;

    bool clickOption(std::string_view option);
    bool pressTab(bool forward);
    bool pressArrow();
    bool typeInto(std::string_view box, const BoxText& typed);
    bool typeResults(const QString& text);
    bool calculate();
    bool about();
    void enter(QWidget* w, const QString& text);

    std::mt19937 m_rng;
    std::optional<TextMaker> m_texts;
    engine::NumberSymbols m_symbols;
    Model m_model;
    std::map<std::string, QWidget*> m_widgets;
    std::vector<std::string> m_log;
    std::uint32_t m_seed = 0;
    Tally* m_tally = nullptr;
};

bool ModelTest::runSequence(std::uint32_t seed, Tally& tally) {
    m_seed = seed;
    m_tally = &tally;
    m_rng.seed(seed);
    static const std::pair<const char*, QLocale> kLocales[] = {
        {"C", QLocale::c()},
        {"Persian", QLocale(QLocale::Persian, QLocale::Iran)},
        {"German", QLocale(QLocale::German, QLocale::Germany)}, // comma decimal, dot grouping
    };
    const auto& [localeName, locale] = kLocales[seed % std::size(kLocales)];
    ++tally.sequencesByLocale[localeName];
    m_symbols.decimal = locale.decimalPoint().toStdString();
    m_symbols.group = locale.groupSeparator().toStdString();
    m_symbols.localeDigits = true;
    m_texts.emplace(m_rng, locale);
    m_model = Model();
    for (const std::string_view name : kBoxesInControlOrder) {
        m_model.boxes[std::string(name)] = {};
    }
    m_log = {"window with locale " + std::string(localeName)};

    recreate(locale);
    if (HasFatalFailure()) {
        return false;
    }
    boxes.shown.clear();
    m_widgets.clear();
    for (const FrmMain::Control& c : window->controls()) {
        if (auto* w = qobject_cast<QWidget*>(c.object)) {
            m_widgets[c.row->name] = w;
        }
    }
    if (!step("start", {})) {
        return false;
    }

    // How often each action comes, in the order of Action.
    std::discrete_distribution<int> pick({25, 10, 8, 4, 25, 6, 2, 15, 3});
    const int steps = std::uniform_int_distribution<int>(20, 80)(m_rng);
    for (int i = 0; i < steps; ++i) {
        bool ok = true;
        switch (static_cast<Action>(pick(m_rng))) {
        case Action::ClickOption:
            ok = clickOption(kOptions.at(std::uniform_int_distribution<std::size_t>(0, 9)(m_rng)));
            break;
        case Action::Arrow:
            ok = pressArrow();
            break;
        case Action::Tab:
            ok = pressTab(true);
            break;
        case Action::BackTab:
            ok = pressTab(false);
            break;
        case Action::Type: {
            std::vector<std::string_view> enabled;
            for (const std::string_view name : kBoxesInControlOrder) {
                if (effectivelyEnabled(name)) {
                    enabled.push_back(name);
                }
            }
            const std::string_view box = enabled.at(
                std::uniform_int_distribution<std::size_t>(0, enabled.size() - 1)(m_rng));
            ok = typeInto(box, m_texts->anything());
            break;
        }
        case Action::FillForm:
            for (const std::string_view name : kFocusOrder) {
                if (ok && m_model.boxes.count(name) && effectivelyEnabled(name)) {
                    ok = typeInto(name, m_texts->engineering(name == "txtFi" || name == "TxtBeta"));
                }
            }
            break;
        case Action::TypeResults:
            ok = typeResults(m_texts->anything().text);
            break;
        case Action::Calculate:
            ok = calculate();
            break;
        case Action::About:
            ok = about();
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Records the step, checks the window against the model and reports the whole sequence on a
// mismatch.
bool ModelTest::step(const std::string& what, const StepExpectation& expected) {
    m_log.push_back(what);
    ++m_tally->steps;
    std::vector<std::string> problems;
    check(expected, problems);
    if (HasFailure() && problems.empty()) {
        problems.emplace_back("a helper failed (see above)");
    }
    if (problems.empty()) {
        return true;
    }
    std::ostringstream out;
    out << "seed " << m_seed << " (replay: ZERKAVO_MODEL_SEED=" << m_seed
        << " ZERKAVO_MODEL_SEQUENCES=1), after step " << m_log.size() - 1 << ":\n";
    for (std::size_t i = 0; i < m_log.size(); ++i) {
        out << "  " << i << ". " << m_log[i] << '\n';
    }
    out << "mismatches:\n";
    for (const std::string& p : problems) {
        out << "  - " << p << '\n';
    }
    ADD_FAILURE() << out.str();
    return false;
}

void ModelTest::check(const StepExpectation& expected, std::vector<std::string>& problems) {
    const auto expect = [&problems](bool ok, const std::string& what) {
        if (!ok) {
            problems.push_back(what);
        }
    };

    const auto& shown = boxes.shown;
    expect(shown.size() == expected.messages.size(), std::to_string(shown.size()) +
                                                         " message(s) shown, expected " +
                                                         std::to_string(expected.messages.size()));
    for (std::size_t i = 0; i < std::min(shown.size(), expected.messages.size()); ++i) {
        const Message& e = expected.messages[i];
        expect(shown[i].icon == e.icon && shown[i].title == e.title && shown[i].text == e.text,
               "message " + std::to_string(i) + " is \"" + shown[i].title.toStdString() +
                   "\" / \"" + shown[i].text.toStdString() + "\", expected \"" +
                   e.title.toStdString() + "\" / \"" + e.text.toStdString() + "\"");
    }
    boxes.shown.clear();

    for (const auto& [name, w] : m_widgets) {
        expect(FrmMain::ownEnabled(w) == m_model.enabled(name),
               name + (m_model.enabled(name) ? " should be enabled" : " should be disabled"));
        expect(w->isHidden() == !m_model.shown(name),
               name + (m_model.shown(name) ? " should be shown" : " should be hidden"));
    }
    for (const std::string_view option : kOptions) {
        const bool checked =
            qobject_cast<QAbstractButton*>(m_widgets.at(std::string(option)))->isChecked();
        expect(checked == m_model.selected(option),
               std::string(option) +
                   (m_model.selected(option) ? " should be selected" : " should not be selected"));
    }
    for (const auto& [name, typed] : m_model.boxes) {
        const QString text = qobject_cast<QLineEdit*>(m_widgets.at(name))->text();
        expect(text == typed.text, name + " holds " + Abbreviated(text).toStdString() +
                                       ", expected " + Abbreviated(typed.text).toStdString());
    }
    const QString results =
        qobject_cast<QPlainTextEdit*>(m_widgets.at("TxtResults"))->toPlainText();
    expect(results == m_model.results, "TxtResults holds " + Abbreviated(results).toStdString() +
                                           ", expected " +
                                           Abbreviated(m_model.results).toStdString());
    expect(focusName().toStdString() == m_model.focus,
           "focus in " + focusName().toStdString() + ", expected " + m_model.focus);

    if (!expected.stoppedAt.empty()) {
        const auto* b = qobject_cast<QLineEdit*>(m_widgets.at(expected.stoppedAt));
        const bool whole = b->text().isEmpty()
                               ? !b->hasSelectedText() && b->cursorPosition() == 0
                               : b->selectionStart() == 0 && b->selectedText() == b->text();
        expect(whole, "the whole text of " + expected.stoppedAt + " should be selected");
    }
}

// Selecting an option runs its handler; the model keeps only what the handlers decide.
void ModelTest::select(std::string_view option, StepExpectation& expected) {
    if (m_model.selected(option)) {
        return;
    }
    if (option == "OptTerzaghi") {
        m_model.method = CalcMethod::Terzaghi;
        if (m_model.shape == FootingShape::Rectangle) {
            expected.messages.push_back({MessageBoxes::Icon::Warning, kShapeTitle, kShapeText});
            m_model.shape = FootingShape::Square;
            ++m_tally->shapeWarnings;
        }
    } else if (option == "OptOmumi") {
        m_model.method = CalcMethod::General;
    } else if (option == "OptMostatil") {
        m_model.shape = FootingShape::Rectangle;
    } else if (option == "OptMoraba") {
        m_model.shape = FootingShape::Square;
    } else if (option == "OptNavari") {
        m_model.shape = FootingShape::Strip;
    } else if (option == "Optdayere") {
        m_model.shape = FootingShape::Circle;
    } else if (option == "OptisAab" || option == "OptNoAab") {
        m_model.groundwater = option == "OptisAab";
    } else {
        m_model.shear = option == "OptKolli" ? ShearMode::GeneralShear : ShearMode::LocalShear;
    }
}

// Tab passes over disabled controls and enters an option group at its selected option.
std::string ModelTest::nextFocus(bool forward) const {
    const auto n = static_cast<std::ptrdiff_t>(kFocusOrder.size());
    const std::ptrdiff_t at =
        std::find(kFocusOrder.begin(), kFocusOrder.end(), m_model.focus) - kFocusOrder.begin();
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        const std::string_view candidate = kFocusOrder.at(((at + (forward ? k : -k)) % n + n) % n);
        if (effectivelyEnabled(candidate) && (!GroupOf(candidate) || m_model.selected(candidate))) {
            return std::string(candidate);
        }
    }
    return m_model.focus;
}

bool ModelTest::clickOption(std::string_view option) {
    StepExpectation expected;
    const bool enabled = effectivelyEnabled(option);
    if (enabled) {
        m_model.focus = option;
        select(option, expected);
    } else {
        ++m_tally->disabledClicks;
    }
    click(std::string(option).c_str());
    return step("click " + std::string(option) + (enabled ? "" : " (disabled)"), expected);
}

bool ModelTest::pressTab(bool forward) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return step("Tab with no focus", {});
    }
    m_model.focus = nextFocus(forward);
    if (forward) {
        QTest::keyClick(focus, Qt::Key_Tab);
    } else if (std::uniform_int_distribution<int>(0, 1)(m_rng) == 0) {
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ShiftModifier);
    }
    return step(forward ? "Tab" : "Shift+Tab", {});
}

// Arrow keys act inside an option group; the user tabs into one first.
bool ModelTest::pressArrow() {
    for (int i = 0; i < 30 && !GroupOf(m_model.focus); ++i) {
        if (!pressTab(true)) {
            return false;
        }
    }
    const std::vector<std::string_view>* group = GroupOf(m_model.focus);
    if (!group) {
        return step("no option group takes the focus", {});
    }
    static const std::pair<Qt::Key, const char*> kArrows[] = {{Qt::Key_Left, "Left"},
                                                              {Qt::Key_Down, "Down"},
                                                              {Qt::Key_Right, "Right"},
                                                              {Qt::Key_Up, "Up"}};
    const auto& [key, keyName] = kArrows[std::uniform_int_distribution<int>(0, 3)(m_rng)];
    const int direction = key == Qt::Key_Left || key == Qt::Key_Down ? +1 : -1;

    StepExpectation expected;
    const auto n = static_cast<std::ptrdiff_t>(group->size());
    const std::ptrdiff_t at =
        std::find(group->begin(), group->end(), m_model.focus) - group->begin();
    for (std::ptrdiff_t k = 1; k < n; ++k) {
        const std::string_view candidate = group->at(((at + direction * k) % n + n) % n);
        if (effectivelyEnabled(candidate)) {
            m_model.focus = candidate;
            select(candidate, expected);
            ++m_tally->arrowMoves;
            break;
        }
    }
    QTest::keyClick(QApplication::focusWidget(), key);
    return step(std::string(keyName) + " on " + std::string((*group)[at]), expected);
}

// Types the text as a user would: key by key, or pasted when keys cannot carry it.
void ModelTest::enter(QWidget* w, const QString& text) {
    w->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(w, Qt::Key_Delete);
        return;
    }
    QApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    ++m_tally->pastes;
}

bool ModelTest::typeInto(std::string_view box, const BoxText& typed) {
    const std::string name(box);
    // The rule the window uses must agree with what the text was built to mean.
    const std::optional<double> rule = engine::ParseNumber(typed.text.toStdString(), m_symbols);
    const bool agree = rule.has_value() == typed.value.has_value() &&
                       (!rule || std::memcmp(&*rule, &*typed.value, sizeof(double)) == 0);
    EXPECT_TRUE(agree) << "numeric rule reads " << Abbreviated(typed.text).toStdString() << " as "
                       << Describe(rule) << ", expected " << Describe(typed.value) << " (seed "
                       << m_seed << ")";
    if (typed.text.size() > 1000) {
        ++m_tally->longTexts;
    }
    if (TextMaker::needsPaste(typed.text) || std::uniform_int_distribution<int>(0, 4)(m_rng) == 0) {
        enter(m_widgets.at(name), typed.text);
    } else {
        type(name.c_str(), typed.text);
    }
    m_model.boxes[name] = typed;
    m_model.focus = name;
    return step("type " + Abbreviated(typed.text).toStdString() + " into " + name + " (" +
                    Describe(typed.value) + ")",
                {});
}

bool ModelTest::typeResults(const QString& text) {
    enter(m_widgets.at("TxtResults"), text);
    // A text document gives back its no-break spaces as plain ones.
    m_model.results = QString(text).replace(QChar(0x00A0), QLatin1Char(' '));
    m_model.focus = "TxtResults";
    return step("type " + Abbreviated(text).toStdString() + " into TxtResults", {});
}

bool ModelTest::calculate() {
    StepExpectation expected;
    m_model.focus = "CmdCalc";
    const auto stop = [&](const QString& message, std::string_view box, long& count) {
        expected.messages.push_back({MessageBoxes::Icon::Warning, kInputTitle, message});
        expected.stoppedAt = box;
        m_model.focus = box;
        ++count;
    };
    const auto firstFailing = [this](bool (*fails)(const BoxText&)) -> std::string_view {
        for (const std::string_view name : kBoxesInControlOrder) {
            if (m_model.enabled(name) && fails(m_model.boxes.find(name)->second)) {
                return name;
            }
        }
        return {};
    };
    const std::string_view empty = firstFailing([](const BoxText& b) { return b.text.isEmpty(); });
    const std::string_view notNumber =
        empty.empty() ? firstFailing([](const BoxText& b) { return !b.value.has_value(); })
                      : std::string_view();
    if (!empty.empty()) {
        stop(kEmptyMessage, empty, m_tally->emptyStops);
    } else if (!notNumber.empty()) {
        stop(kNotNumberMessage, notNumber, m_tally->numberStops);
    } else {
        const auto value = [this](const char* box) {
            return *m_model.boxes.find(box)->second.value;
        };
        engine::BearingInput in;
        in.method = m_model.method;
        in.shape = m_model.shape;
        in.shear = m_model.shear;
        in.hasGroundwater = m_model.groundwater;
        in.Df = value("txtOmgh");
        in.c = value("txtC");
        in.B = value("txtBod");
        in.phi = value("txtFi");
        in.gamma = value("txtGama");
        if (in.method == CalcMethod::Terzaghi && in.hasGroundwater) {
            in.Dw = value("txtSath");
            in.gammaW = value("txtMakhsoosAab");
            in.gammaSat = value("txtMakhsooseEshba");
        }
        if (in.method == CalcMethod::General) {
            in.beta = value("TxtBeta");
            if (in.shape == FootingShape::Rectangle) {
                in.L = value("txtTool");
            }
        }
        const engine::BearingOutcome outcome = engine::ComputeBearing(in);
        if (outcome.ok()) {
            m_model.results =
                QString::fromStdString(engine::FormatReport(outcome.result, m_symbols.decimal))
                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            ++m_tally->reports;
        } else {
            m_model.results = NoResultSentence(outcome.error);
            ++m_tally->noResults;
        }
    }
    click("CmdCalc");
    return step("Calculate", expected);
}

bool ModelTest::about() {
    m_model.focus = "CmdAbout";
    StepExpectation expected;
    // The text itself is checked line by line elsewhere; here only that it comes and nothing else.
    click("CmdAbout");
    const QString text = boxes.shown.empty() ? QString() : boxes.shown.front().text;
    expected.messages.push_back({MessageBoxes::Icon::Information, kAboutTitle, text});
    return step("About", expected);
}

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

TEST_F(ModelTest, RandomUserActionsKeepEveryRuleAfterEveryStep) {
    const int sequences = EnvInt("ZERKAVO_MODEL_SEQUENCES", kDefaultSequences);
    const auto firstSeed = static_cast<std::uint32_t>(EnvInt("ZERKAVO_MODEL_SEED", kDefaultSeed));
    Tally tally;
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < sequences; ++k) {
        if (!runSequence(firstSeed + static_cast<std::uint32_t>(k), tally)) {
            break;
        }
    }
    std::cout << "[ model    ] " << sequences << " sequences from seed " << firstSeed << ", "
              << tally.steps << " steps in " << timer.elapsed()
              << " ms; calculations: " << tally.reports << " reports, " << tally.noResults
              << " no-result sentences, " << tally.emptyStops << " empty stops, "
              << tally.numberStops << " number stops; " << tally.shapeWarnings
              << " shape warnings, " << tally.arrowMoves << " arrow moves, " << tally.disabledClicks
              << " clicks on disabled options, " << tally.pastes << " pastes, " << tally.longTexts
              << " long texts; locales:";
    for (const auto& [name, count] : tally.sequencesByLocale) {
        std::cout << ' ' << name << '=' << count;
    }
    std::cout << std::endl;

    // A run this long reaches every outcome; if not, the action mix has drifted.
    if (sequences >= kDefaultSequences && !HasFailure()) {
        EXPECT_GT(tally.reports, 0);
        EXPECT_GT(tally.noResults, 0);
        EXPECT_GT(tally.emptyStops, 0);
        EXPECT_GT(tally.numberStops, 0);
        EXPECT_GT(tally.shapeWarnings, 0);
        EXPECT_GT(tally.arrowMoves, 0);
        EXPECT_GT(tally.longTexts, 0);
    }
}

} // namespace
} // namespace zerkavo::ui::test
