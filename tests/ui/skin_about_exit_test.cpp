/*
 * Checks through the WindowTest fixture that building the window drives its skin framework with a
 * fixed sequence of five calls, made once and never again. It also checks that a missing skin
 * folder leaves the window unstyled but visible, that About shows seven lines with the information
 * icon, and that Exit or closing the window quits without asking. The last test skips the
 * fixture's recorder and opens a real QtMessageBoxes dialog. It inspects the dialog from a
 * zero-delay timer that runs inside the dialog's own modal event loop.
 */
#include "window_fixture.h"

#include "zerkavo/ui/skinframework.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zerkavo::ui::test {
namespace {

TEST_F(WindowTest, SkinIsDrivenByFiveCallsOnceInOrder) {
    // The exact sequence recorded while the window is built. The same list is compared again after
    // the clicks, which proves that calculating, About and the option click never call the
    // framework again.
    const QList<int> expected = {2, 3, 1, 10, 5};
    EXPECT_EQ(window->skinFramework()->calls(), expected);
    EXPECT_FALSE(window->skinFramework()->sheets().controls.isEmpty());
    EXPECT_FALSE(window->styleSheet().isEmpty());
    // Gives CmdCalc input to work on, so the click reaches the calculation rather than stopping
    // early.
    fillEnabledBoxes(QStringLiteral("1"));
    click("CmdCalc");
    click("CmdAbout");
    click("OptTerzaghi");
    EXPECT_EQ(window->skinFramework()->calls(), expected);
}

TEST_F(WindowTest, MissingSkinFolderLeavesTheWindowUnskinned) {
    QTemporaryDir empty;
    // A path that cannot exist, inside a fresh empty temporary directory. The five calls still
    // happen and only the style sheet stays empty.
    recreate(QLocale::c(), empty.path() + QStringLiteral("/no-such-folder"));
    EXPECT_EQ(window->skinFramework()->calls().size(), 5);
    EXPECT_TRUE(window->styleSheet().isEmpty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, AboutShowsSevenLinesWithTheInformationIcon) {
    click("CmdAbout");
    ASSERT_EQ(boxes.shown.size(), 1U);
    const auto& about = boxes.shown.front();
    EXPECT_EQ(about.icon, MessageBoxes::Icon::Information);
    EXPECT_EQ(about.title, Persian("درباره"));
    // The text joins its lines with CRLF, so splitting on it gives seven entries, the fourth being
    // the blank separator.
    const QStringList lines = about.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], Persian("نرم افزار آناليز ظرفيت باربري نهايي شالوده ها به روش ترزاقي و "
                                "روش عمومي"));
    EXPECT_EQ(lines[1], Persian("تهيه شده توسط: Vashtarin"));
    EXPECT_EQ(lines[2], Persian("استاد راهنما: جناب آقاي دكتر Keshvaloo"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[4], QStringLiteral("Talvaran"));
    EXPECT_EQ(lines[5], Persian("ارديبهشت ماه سال 1387 خورشيدي"));
    EXPECT_EQ(lines[6], QStringLiteral("https://zerkavo.example"));
}

TEST_F(WindowTest, ExitAndTheCloseBoxEndTheProgram) {
    // Unsaved text in a box shows that Exit does not prompt. quits is expected to rise by one for
    // each way of leaving, and boxes.shown must stay empty.
    box("txtC")->setText(QStringLiteral("unsaved"));
    click("CmdExit");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(boxes.shown.empty()) << "nothing is asked";
    window->close();
    EXPECT_EQ(quits, 2);
}

// The real message box, inspected while it is open and then closed by its OK button.
TEST(QtMessageBoxesTest, ShowsRightToLeftLinesWithOneOkButton) {
    bool inspected = false;
    // show runs the box's modal event loop, so this zero-delay timer fires while the box is open.
    // Clicking OK ends that loop and lets show return.
    QTimer::singleShot(0, [&inspected] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("title"));
        // The CRLF line ends passed to show are expected to arrive as plain LF in the box's text.
        EXPECT_EQ(box->text(), QStringLiteral("line one\nline two\n\nlast"));
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        inspected = true;
        box->buttons().front()->click();
    });
    // A safety net: never hang if the box was not found.
    QTimer safety;
    safety.setSingleShot(true);
    // An ASSERT failing in the lambda above returns before OK is clicked and leaves the box open.
    // This closes whatever modal widget is active, so show returns and the test fails instead of
    // hanging.
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    safety.start(5000);
    QtMessageBoxes boxes;
    boxes.show(nullptr, MessageBoxes::Icon::Warning, QStringLiteral("title"),
               QStringLiteral("line one\r\nline two\r\n\r\nlast"));
    // True only if the timer lambda ran to its end while the box was open.
    EXPECT_TRUE(inspected);
}

} // namespace
} // namespace zerkavo::ui::test
