#include "window_fixture.h"

#include <QApplication>
#include <QTest>

#include <map>
#include <string>

namespace zerkavo::ui::test {
namespace {

const QString kEmptyMessage = Persian("لطفا اطلاعات را به دقت تكميل نماييد");
const QString kNotNumberMessage = Persian("لطفا مقادير را عددي وارد نماييد");
const QString kInputTitle = Persian("خطا در ورود اطلاعات");

class CalculateTest : public WindowTest {
protected:
    void calculate() { click("CmdCalc"); }

    void expectStop(const QString& message, const char* boxName) {
        ASSERT_EQ(boxes.shown.size(), 1U);
        EXPECT_EQ(boxes.shown.back().title, kInputTitle);
        EXPECT_EQ(boxes.shown.back().text, message);
        EXPECT_EQ(boxes.shown.back().icon, MessageBoxes::Icon::Warning);
        EXPECT_EQ(focusName(), QString::fromLatin1(boxName));
        QLineEdit* b = box(boxName);
        EXPECT_EQ(b->selectionStart(), b->text().isEmpty() ? -1 : 0);
        EXPECT_EQ(b->selectedText(), b->text()) << "the whole text is selected";
        EXPECT_EQ(b->cursorPosition(), b->text().size());
        boxes.shown.clear();
    }
};

TEST_F(CalculateTest, AllEmptyStopsAtTheFirstEligibleBoxInControlOrder) {
    calculate();
    expectStop(kEmptyMessage, "txtSath");
    click("OptTerzaghi");
    calculate();
    expectStop(kEmptyMessage, "txtSath");
}

TEST_F(CalculateTest, AnEmptyBoxIsReportedBeforeAnyNonNumberWhereverItStands) {
    fillEnabledBoxes();
    type("txtSath", QStringLiteral("abc"));
    box("txtC")->clear();
    calculate();
    expectStop(kEmptyMessage, "txtC");
    type("txtC", QStringLiteral("10"));
    calculate();
    expectStop(kNotNumberMessage, "txtSath");
}

TEST_F(CalculateTest, NonNumbersAreReportedInControlOrderNotFocusOrder) {
    fillEnabledBoxes();
    type("txtFi", QStringLiteral("x"));
    type("txtOmgh", QStringLiteral("1,000"));
    calculate();
    expectStop(kNotNumberMessage, "txtOmgh");
}

TEST_F(CalculateTest, BlanksOnlyPassTheEmptyCheckAndFailTheNumberCheck) {
    fillEnabledBoxes();
    box("txtGama")->setText(QStringLiteral("   "));
    calculate();
    expectStop(kNotNumberMessage, "txtGama");
}

TEST_F(CalculateTest, DisabledBoxesAreNeverTested) {
    click("OptTerzaghi");
    click("OptNoAab");
    fillEnabledBoxes();
    for (const char* name : {"txtSath", "txtMakhsoosAab", "TxtBeta", "txtTool"}) {
        box(name)->setText(QStringLiteral("junk"));
    }
    box("txtMakhsooseEshba")->clear();
    calculate();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(resultLines().size(), 4);
}

TEST_F(CalculateTest, EnabledBoxesTheMethodDoesNotUseAreTestedAllTheSame) {
    fillEnabledBoxes();
    type("txtMakhsoosAab", QStringLiteral("water"));
    calculate();
    expectStop(kNotNumberMessage, "txtMakhsoosAab");
}

TEST_F(CalculateTest, ResultsAreKeptOnAStopAndReplacedOnSuccess) {
    fillEnabledBoxes(QStringLiteral("2"));
    calculate();
    const QString first = get<QPlainTextEdit>("TxtResults")->toPlainText();
    ASSERT_TRUE(first.startsWith(QStringLiteral("Qu=")));
    type("txtBod", QStringLiteral("?"));
    calculate();
    expectStop(kNotNumberMessage, "txtBod");
    EXPECT_EQ(get<QPlainTextEdit>("TxtResults")->toPlainText(), first);
    get<QPlainTextEdit>("TxtResults")->setPlainText(QStringLiteral("old\nnotes\nhere\nand\nmore"));
    type("txtBod", QStringLiteral("3"));
    calculate();
    const QStringList lines = resultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Qu=")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Ng=")));
}

struct FullRun {
    const char* name;
    const char* method;
    const char* shape;
    const char* shear;       // Terzaghi only
    const char* groundwater; // Terzaghi only
    std::map<std::string, const char*> fields;
    const char* report[4];
};

void PrintTo(const FullRun& run, std::ostream* os) {
    *os << run.name;
}

const std::map<std::string, const char*> kSoil = {
    {"txtC", "10"}, {"txtGama", "18"}, {"txtFi", "30"}, {"txtBod", "2"}};

std::map<std::string, const char*> With(std::map<std::string, const char*> more) {
    more.insert(kSoil.begin(), kSoil.end());
    return more;
}

class FullRunTest : public CalculateTest, public ::testing::WithParamInterface<FullRun> {};

TEST_P(FullRunTest, TypedInputGivesTheWorkedReport) {
    const FullRun& run = GetParam();
    click(run.method);
    click(run.shape);
    if (run.shear) {
        click(run.shear);
    }
    if (run.groundwater) {
        click(run.groundwater);
    }
    fillEnabledBoxes(QStringLiteral("0"));
    for (const auto& [name, text] : run.fields) {
        // A disabled box cannot be typed into, but may still hold text from earlier.
        if (ownEnabled(box(name.c_str()))) {
            type(name.c_str(), QString::fromUtf8(text));
        } else {
            box(name.c_str())->setText(QString::fromUtf8(text));
        }
    }
    calculate();
    EXPECT_TRUE(boxes.shown.empty());
    const QStringList lines = resultLines();
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i], QString::fromUtf8(run.report[i]));
    }
}

const char* const kGeneralFactors[3] = {"Nc=30.1396277915189", "Nq=18.4011222187085",
                                        "Ng=22.4024862711044"};
const char* const kTerzaghiFactors[3] = {"Nc=37.1624345973871", "Nq=22.4557416185433",
                                         "Ng=0.866025403784431"};

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, FullRunTest,
    ::testing::Values(
        FullRun{
            "GeneralSquare",
            "OptOmumi",
            "OptMoraba",
            nullptr,
            nullptr,
            With({{"txtOmgh", "1"}, {"TxtBeta", "0"}}),
            {"Qu=1422.29532460863", kGeneralFactors[0], kGeneralFactors[1], kGeneralFactors[2]}},
        FullRun{
            "GeneralRectangleInclined",
            "OptOmumi",
            "OptMostatil",
            nullptr,
            nullptr,
            With({{"txtOmgh", "3"}, {"TxtBeta", "10"}, {"txtTool", "4"}}),
            {"Qu=1875.20849569643", kGeneralFactors[0], kGeneralFactors[1], kGeneralFactors[2]}},
        FullRun{
            "GeneralStripAsSquare",
            "OptOmumi",
            "OptNavari",
            nullptr,
            nullptr,
            With({{"txtOmgh", "2"}, {"TxtBeta", "10"}, {"txtTool", "junk is not read"}}),
            {"Qu=1708.40727088156", kGeneralFactors[0], kGeneralFactors[1], kGeneralFactors[2]}},
        FullRun{
            "GeneralCircleDeep",
            "OptOmumi",
            "Optdayere",
            nullptr,
            nullptr,
            With({{"txtOmgh", "3"}, {"TxtBeta", "0"}}),
            {"Qu=2930.19748199526", kGeneralFactors[0], kGeneralFactors[1], kGeneralFactors[2]}},
        FullRun{
            "TerzaghiSquareDry",
            "OptTerzaghi",
            "OptMoraba",
            "OptKolli",
            "OptNoAab",
            With({{"txtOmgh", "1"}}),
            {"Qu=899.785764714307", kTerzaghiFactors[0], kTerzaghiFactors[1], kTerzaghiFactors[2]}},
        FullRun{
            "TerzaghiStripLocal",
            "OptTerzaghi",
            "OptNavari",
            "OptMozei",
            "OptNoAab",
            With({{"txtOmgh", "1"}}),
            {"Qu=281.157468753596", kTerzaghiFactors[0], kTerzaghiFactors[1], kTerzaghiFactors[2]}},
        FullRun{
            "TerzaghiCircle",
            "OptTerzaghi",
            "Optdayere",
            "OptKolli",
            "OptNoAab",
            With({{"txtOmgh", "1"}}),
            {"Qu=896.668073260683", kTerzaghiFactors[0], kTerzaghiFactors[1], kTerzaghiFactors[2]}},
        FullRun{
            "TerzaghiSquareLocalWaterAboveBase",
            "OptTerzaghi",
            "OptMoraba",
            "OptMozei",
            "OptisAab",
            With({{"txtOmgh", "1"},
                  {"txtSath", "0.5"},
                  {"txtMakhsoosAab", "9.81"},
                  {"txtMakhsooseEshba", "20"}}),
            {"Qu=285.759341766292", kTerzaghiFactors[0], kTerzaghiFactors[1], kTerzaghiFactors[2]}},
        FullRun{
            "TerzaghiSquareWaterBelowBase",
            "OptTerzaghi",
            "OptMoraba",
            "OptKolli",
            "OptisAab",
            With({{"txtOmgh", "1"},
                  {"txtSath", "2"},
                  {"txtMakhsoosAab", "9.81"},
                  {"txtMakhsooseEshba", "20"}}),
            {"Qu=897.080301352884", kTerzaghiFactors[0], kTerzaghiFactors[1], kTerzaghiFactors[2]}},
        FullRun{
            "TerzaghiUndrained",
            "OptTerzaghi",
            "OptNavari",
            "OptKolli",
            "OptNoAab",
            {{"txtC", "10"}, {"txtGama", "18"}, {"txtFi", "0"}, {"txtBod", "2"}, {"txtOmgh", "1"}},
            {"Qu=75.1238898038469", "Nc=5.71238898038469", "Nq=1", "Ng=0"}},
        FullRun{"TerzaghiZeroWidthWithoutWater",
                "OptTerzaghi",
                "OptMoraba",
                "OptKolli",
                "OptNoAab",
                With({{"txtBod", "0"}, {"txtOmgh", "1"}}),
                {"Qu=887.314998899811", kTerzaghiFactors[0], kTerzaghiFactors[1],
                 kTerzaghiFactors[2]}}),
    [](const ::testing::TestParamInfo<FullRun>& info) { return std::string(info.param.name); });

TEST_F(CalculateTest, NoFiniteResultShowsOneSentenceAndNoMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "بُعد شالوده صفر است؛ با بُعد صفر نتيجه عددي متناهي به دست نمي آيد."},
    };
    fillEnabledBoxes(QStringLiteral("1"));
    for (const auto& [width, sentence] : cases) {
        type("txtBod", QString::fromLatin1(width));
        calculate();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(get<QPlainTextEdit>("TxtResults")->toPlainText(), Persian(sentence));
    }
    click("OptMostatil");
    type("txtBod", QStringLiteral("2"));
    type("txtTool", QStringLiteral("0"));
    calculate();
    EXPECT_EQ(get<QPlainTextEdit>("TxtResults")->toPlainText(),
              Persian("طول شالوده صفر است؛ با طول صفر نتيجه عددي متناهي به دست نمي آيد."));
    type("txtTool", QStringLiteral("4"));
    type("txtFi", QStringLiteral("89.9"));
    calculate();
    EXPECT_EQ(get<QPlainTextEdit>("TxtResults")->toPlainText(),
              Persian("زاويه اصطكاك داخلي به 90 درجه بسيار نزديك است و ضرايب ظرفيت باربري از "
                      "محدوده اعداد قابل نمايش بيرون مي روند."));
    type("txtFi", QStringLiteral("1e308"));
    type("txtC", QStringLiteral("1e308"));
    calculate();
    const QString text = get<QPlainTextEdit>("TxtResults")->toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("inf")) || text.contains(QStringLiteral("nan")))
        << text.toStdString();
}

TEST_F(CalculateTest, UndrainedGeneralMethodThroughTheWindow) {
    fillEnabledBoxes(QStringLiteral("0"));
    type("txtC", QStringLiteral("10"));
    type("txtGama", QStringLiteral("18"));
    type("txtBod", QStringLiteral("2"));
    type("txtOmgh", QStringLiteral("1"));
    calculate();
    const QStringList lines = resultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("Nc=5.14159265358979"));
    EXPECT_EQ(lines[2], QStringLiteral("Nq=1"));
    EXPECT_EQ(lines[3], QStringLiteral("Ng=0"));
}

TEST_F(CalculateTest, PersianLocaleReadsPersianDigitsAndWritesItsSeparator) {
    recreate(QLocale(QLocale::Persian, QLocale::Iran));
    const QChar separator = QLocale(QLocale::Persian, QLocale::Iran).decimalPoint().at(0);
    fillEnabledBoxes(Persian("۰"));
    type("txtC", Persian("۱۰"));
    type("txtGama", Persian("١٨")); // Arabic-Indic digits, as some keyboards type them
    type("txtFi", Persian("۳۰"));
    type("txtBod", Persian("۲"));
    type("txtOmgh", Persian("۱٫۰"));
    calculate();
    EXPECT_TRUE(boxes.shown.empty());
    const QStringList lines = resultLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Qu=1422") + separator + QStringLiteral("29532460863"));
    EXPECT_EQ(lines[3], QStringLiteral("Ng=22") + separator + QStringLiteral("4024862711044"));
}

} // namespace
} // namespace zerkavo::ui::test
