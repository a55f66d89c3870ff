#include "window_fixture.h"

#include <QApplication>
#include <QTest>

namespace zerkavo::ui::test {
namespace {

class KeyboardTest : public WindowTest {
protected:
    QStringList tabCycle(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QStringList seen;
        box("txtC")->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 30; ++i) {
            seen << focusName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            if (focusName() == QStringLiteral("txtC")) {
                break;
            }
        }
        return seen;
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_F(KeyboardTest, TabSkipsDisabledControlsAndEntersGroupsAtTheirSelection) {
    EXPECT_EQ(tabCycle().join(QLatin1Char(' ')),
              QStringLiteral("txtC txtGama txtFi OptMoraba txtBod TxtBeta txtOmgh txtSath "
                             "txtMakhsoosAab txtMakhsooseEshba OptOmumi CmdCalc CmdAbout CmdExit "
                             "TxtResults"));
    click("OptTerzaghi");
    EXPECT_EQ(tabCycle().join(QLatin1Char(' ')),
              QStringLiteral("txtC txtGama txtFi OptMoraba txtBod txtOmgh OptisAab OptKolli "
                             "txtSath txtMakhsoosAab txtMakhsooseEshba OptTerzaghi CmdCalc "
                             "CmdAbout CmdExit TxtResults"));
    click("OptNoAab");
    click("OptNavari");
    EXPECT_EQ(tabCycle().join(QLatin1Char(' ')),
              QStringLiteral("txtC txtGama txtFi OptNavari txtBod txtOmgh OptNoAab OptKolli "
                             "OptTerzaghi CmdCalc CmdAbout CmdExit TxtResults"));
}

TEST_F(KeyboardTest, ShiftTabWalksBackwards) {
    box("txtOmgh")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focusName(), QStringLiteral("TxtBeta"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focusName(), QStringLiteral("txtBod"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focusName(), QStringLiteral("OptMoraba"));
}

TEST_F(KeyboardTest, ArrowKeysMoveTheSelectionWithinAGroupAndRunItsHandler) {
    option("OptMoraba")->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Left); // reading order runs right to left
    EXPECT_TRUE(option("OptNavari")->isChecked());
    press(Qt::Key_Down);
    EXPECT_TRUE(option("Optdayere")->isChecked());
    EXPECT_FALSE(widget("lblShoa")->isHidden());
    press(Qt::Key_Left); // wraps to the rectangle
    EXPECT_TRUE(option("OptMostatil")->isChecked());
    EXPECT_TRUE(ownEnabled(widget("txtTool")));
    EXPECT_EQ(focusName(), QStringLiteral("OptMostatil"));
    press(Qt::Key_Right);
    EXPECT_TRUE(option("Optdayere")->isChecked());

    option("OptOmumi")->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Left);
    EXPECT_TRUE(option("OptTerzaghi")->isChecked());
    EXPECT_TRUE(ownEnabled(widget("Frame3")));

    // The disabled rectangle is passed over.
    option("Optdayere")->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Left);
    EXPECT_TRUE(option("OptMoraba")->isChecked());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(KeyboardTest, EnterAndEscapePressNothing) {
    fillEnabledBoxes(QStringLiteral("2"));
    for (const char* name : {"txtC", "CmdCalc", "CmdExit", "OptOmumi"}) {
        widget(name)->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Return);
        press(Qt::Key_Enter);
        press(Qt::Key_Escape);
    }
    EXPECT_TRUE(get<QPlainTextEdit>("TxtResults")->toPlainText().isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(quits, 0);
}

} // namespace
} // namespace zerkavo::ui::test
