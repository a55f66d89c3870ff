#include "window_fixture.h"

#include <QLabel>
#include <QTest>

namespace zerkavo::ui::test {
namespace {

const char* const kGroundwaterFields[] = {"Frame4",  "Label10",        "Label8",           "Label9",
                                          "txtSath", "txtMakhsoosAab", "txtMakhsooseEshba"};
const char* const kTerzaghiOptions[] = {"Frame3", "OptisAab", "OptNoAab", "Label6",
                                        "Label7", "OptMozei", "OptKolli"};

class InterlockTest : public WindowTest {
protected:
    template <std::size_t N> void expectEnabled(const char* const (&set)[N], bool enabled) {
        for (const char* name : set) {
            EXPECT_EQ(ownEnabled(widget(name)), enabled) << name;
        }
    }
    bool shown(const char* name) const { return !widget(name)->isHidden(); }
};

TEST_F(InterlockTest, RectangleUnderTerzaghiWarnsAndBecomesSquare) {
    click("OptMostatil");
    ASSERT_TRUE(option("OptMostatil")->isChecked());
    EXPECT_TRUE(ownEnabled(widget("txtTool")));
    EXPECT_TRUE(ownEnabled(widget("Label4")));
    EXPECT_TRUE(shown("lblBod"));

    click("OptTerzaghi");
    ASSERT_EQ(boxes.shown.size(), 1U);
    const auto& warning = boxes.shown.front();
    EXPECT_EQ(warning.icon, MessageBoxes::Icon::Warning);
    EXPECT_EQ(warning.title, Persian("اصلاح شكل هندسي شالوده"));
    EXPECT_EQ(warning.text, Persian("لطفا شكل را اصلاح نماييد زيرا روش ترزاقي\r\n"
                                    "قادر به محاسبه مستطيل نمي باشد.\r\n\r\n"
                                    "شكل خودكار به مربع تغيير داده مي شود"));
    EXPECT_TRUE(option("OptMoraba")->isChecked());
    EXPECT_FALSE(option("OptMostatil")->isChecked());
    EXPECT_FALSE(ownEnabled(widget("OptMostatil")));
    for (const char* name : {"txtTool", "Label4", "TxtBeta", "Label11"}) {
        EXPECT_FALSE(ownEnabled(widget(name))) << name;
    }
    expectEnabled(kTerzaghiOptions, true);

    click("OptOmumi");
    EXPECT_TRUE(ownEnabled(widget("OptMostatil")));
    EXPECT_TRUE(option("OptMoraba")->isChecked());
    EXPECT_FALSE(ownEnabled(widget("txtTool")));
    EXPECT_EQ(boxes.shown.size(), 1U);
}

TEST_F(InterlockTest, CircleShowsTheRadiusLabelAndSurvivesTerzaghi) {
    click("Optdayere");
    EXPECT_TRUE(shown("lblShoa"));
    EXPECT_FALSE(shown("lblBod"));
    EXPECT_EQ(box("txtBod")->accessibleName(), Persian("شعاع"));
    click("OptTerzaghi");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(option("Optdayere")->isChecked());
    EXPECT_TRUE(shown("lblShoa"));
    click("OptNavari");
    EXPECT_TRUE(shown("lblBod"));
    EXPECT_FALSE(shown("lblShoa"));
}

TEST_F(InterlockTest, NoWarningForTheOtherShapes) {
    for (const char* shape : {"OptMoraba", "OptNavari", "Optdayere"}) {
        click("OptOmumi");
        click(shape);
        click("OptTerzaghi");
        EXPECT_TRUE(option(shape)->isChecked()) << shape;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(InterlockTest, GroundwaterChoiceHoldsAcrossMethods) {
    click("OptTerzaghi");
    click("OptNoAab");
    expectEnabled(kGroundwaterFields, false);
    click("OptOmumi");
    expectEnabled(kGroundwaterFields, false);
    expectEnabled(kTerzaghiOptions, false);
    EXPECT_TRUE(option("OptNoAab")->isChecked()) << "the general method keeps the choice";
    click("OptTerzaghi");
    click("OptisAab");
    expectEnabled(kGroundwaterFields, true);
}

TEST_F(InterlockTest, ShearAndGroundwaterAreSeparateGroups) {
    click("OptTerzaghi");
    click("OptMozei");
    EXPECT_TRUE(option("OptMozei")->isChecked());
    EXPECT_TRUE(option("OptisAab")->isChecked());
    click("OptNoAab");
    EXPECT_TRUE(option("OptMozei")->isChecked());
    EXPECT_TRUE(option("OptNoAab")->isChecked());
}

TEST_F(InterlockTest, DisabledOptionsIgnoreClicks) {
    click("OptNoAab"); // disabled under the general method
    EXPECT_TRUE(option("OptisAab")->isChecked());
    click("OptTerzaghi");
    click("OptMostatil");
    EXPECT_TRUE(option("OptMoraba")->isChecked());
}

TEST_F(InterlockTest, SelectingRectangleFromCodeUnderTerzaghiChangesOnlyTheSelection) {
    click("Optdayere");
    click("OptTerzaghi");
    option("OptMostatil")->setChecked(true);
    EXPECT_TRUE(option("OptMostatil")->isChecked());
    EXPECT_FALSE(ownEnabled(widget("txtTool")));
    EXPECT_FALSE(ownEnabled(widget("Label4")));
    EXPECT_TRUE(shown("lblShoa")) << "the labels stay as they were";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(InterlockTest, RepeatingASelectionChangesNothing) {
    click("OptMostatil");
    click("OptMostatil");
    option("OptMostatil")->setChecked(true);
    EXPECT_TRUE(ownEnabled(widget("txtTool")));
    click("OptTerzaghi");
    click("OptTerzaghi");
    option("OptTerzaghi")->setChecked(true);
    EXPECT_EQ(boxes.shown.size(), 1U) << "the warning shows once";
    EXPECT_TRUE(option("OptMoraba")->isChecked());
}

} // namespace
} // namespace zerkavo::ui::test
