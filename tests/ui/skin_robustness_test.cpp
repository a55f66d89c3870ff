// Whatever lies in the Skin folder, the window starts, looks the same in size and place as with
// the real skin, and no text from the style file reaches a style sheet.

#include "window_fixture.h"

#include "zerkavo/ui/skinframework.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QStringConverter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zerkavo::ui::test {
namespace {

// The one file name the window is expected to read from its Skin folder. Every case writes, fakes
// or blocks a file of this name.
const QString kStyleFile = QStringLiteral("NORMALBLUE.ini");

// What the sheets must look like after the window is rebuilt on a case's folder. The switch at the
// end of the test checks it.
enum class Look {
    Unskinned, // nothing usable in the file: no style sheet at all
    RealSkin,  // the real skin, reached some odd way: the same sheets as the real one
    Any,       // partly skinned or not at all; only robustness is checked
};

// One Skin folder scenario for the parameterized test. name also becomes the gtest test name
// through the generator passed to INSTANTIATE_TEST_SUITE_P.
struct SkinCase {
    const char* name;
    // Writes the case under root and returns the folder handed to the window as its Skin folder.
    std::function<QString(const QDir& root)> make;
    Look look;
    // Texts of the file that must never reach a style sheet.
    QStringList payloads;
    bool needsUnprivileged = false; // file permissions do not stop root
};

// Lets gtest print a parameter by its name instead of a byte dump of the struct.
void PrintTo(const SkinCase& c, std::ostream* os) {
    *os << c.name;
}

// Reads the shipped skin from the source tree. A failed open is recorded as a test failure, and
// readAll then returns an empty array.
QByteArray RealSkin() {
    QFile f(QStringLiteral(ZERKAVO_SKIN_SOURCE_DIR "/NORMALBLUE.ini"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Creates folder under root, nesting allowed through mkpath, writes content as the style file and
// returns the folder path. Each failed step is recorded, so the test stops at its HasFailure
// check.
QString Write(const QDir& root, const QByteArray& content, const QString& folder = "Skin") {
    EXPECT_TRUE(root.mkpath(folder));
    QFile f(root.filePath(folder + QLatin1Char('/') + kStyleFile));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(content), content.size());
    return root.filePath(folder);
}

// A fixed seed gives the same bytes on every run, so a failing garbage case can be reproduced
// exactly.
QByteArray RandomBytes(qsizetype size, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes) {
        b = static_cast<char>(rng() & 0xFF);
    }
    return bytes;
}

// Every key of the real skin, each given one of the values in turn.
QByteArray EveryKeyWith(const QStringList& values) {
    // Six sections whose keys are one space-separated string each, split below: 3 + 2 + 6 + 8 + 2
    // + 2 = 23 keys.
    const char* const sections[][2] = {
        {"Window", "GradientTop GradientBottom Text"},
        {"Frame", "Border Title"},
        {"Edit", "Background Text Border FocusBorder Selection SelectionText"},
        {"Button", "GradientTop GradientBottom HoverTop HoverBottom PressedTop PressedBottom "
                   "Border Text"},
        {"Disabled", "Text Background"},
        {"Dialog", "Background Text"},
    };
    QString ini;
    qsizetype next = 0;
    for (const auto& [section, keys] : sections) {
        ini += QStringLiteral("[%1]\n").arg(QLatin1String(section));
        for (const QString& key : QString::fromLatin1(keys).split(QLatin1Char(' '))) {
            // next keeps counting across sections and wraps with the modulo, so values cycle over
            // all keys. With the 13 absurd values, index 13 (Button HoverTop) gets the first value
            // again.
            ini += key + QLatin1Char('=') + values.at(next++ % values.size()) + QLatin1Char('\n');
        }
    }
    return ini.toUtf8();
}

// Malformed, oversized or rule-carrying colour values. AbsurdColourValues writes them into every
// key and lists a fragment of each as a payload.
const QStringList kAbsurdValues = {
    QStringLiteral("#zzzzzz"),
    QStringLiteral("99999999999"),
    QStringLiteral("rgb(999,0,0)"),
    QStringLiteral("#") + QString(5000, QLatin1Char('f')),
    QStringLiteral("-1"),
    QStringLiteral("#12345"),
    QStringLiteral("\"#ffffff; } * { font: 40pt }\""),
    QStringLiteral("url(/etc/passwd)"),
    Persian("آبي"),
    Persian("#ف۳f7fc"),
    QStringLiteral("#f3f7fc\\n} QLineEdit { min-width: 900px"),
    QStringLiteral("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QColor)"),
    QStringLiteral("@ByteArray(#ffffff)"),
};

// Tells a FIFO's reader "end of file" if the window ever blocks reading one, so a regression
// shows as a failure instead of a test that never ends.
class FifoUnblocker {
public:
    // Starts the watcher thread at once. It waits up to five seconds for the destructor to report
    // that the window was built.
    explicit FifoUnblocker(QString path) : m_path(std::move(path)) {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            // The predicate covers spurious wakeups. It also covers a destructor that sets
            // m_finished before this thread begins waiting.
            if (!m_done.wait_for(lock, std::chrono::seconds(5), [this] { return m_finished; })) {
                m_fired = true;
                // Opening the FIFO for writing and closing it at once gives a reader blocked in
                // open or read an end of file. O_NONBLOCK keeps this thread from blocking: with no
                // reader, open fails and nothing is done.
                const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                }
            }
        });
    }
    // Sets m_finished under the mutex before notifying, so the waiting thread cannot miss it. It
    // then joins, so the thread never outlives the members it touches.
    ~FifoUnblocker() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
        // m_fired is set only when the five seconds ran out, that is when building the window took
        // that long on a FIFO.
        EXPECT_FALSE(m_fired) << "the window blocked reading a FIFO";
    }

private:
    QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};

// Each case's make runs inside a fresh temporary root, and look and payloads say what to check
// afterwards. A failure raised by EXPECT inside make ends the test early.
const SkinCase kCases[] = {
    {"MissingFolder",
     [](const QDir& root) { return root.filePath(QStringLiteral("no-such")); },
     Look::Unskinned,
     {}},
    {"FolderWithoutTheFile",
     [](const QDir& root) {
         root.mkpath(QStringLiteral("Skin"));
         return root.filePath(QStringLiteral("Skin"));
     },
     Look::Unskinned,
     {}},
    {"SkinFolderIsAFile",
     [](const QDir& root) {
         // A plain file holding the real skin takes the folder's name, so the path handed to the
         // window is not a directory.
         QFile f(root.filePath(QStringLiteral("Skin")));
         EXPECT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(RealSkin());
         return root.filePath(QStringLiteral("Skin"));
     },
     Look::Unskinned,
     {}},
    {"EmptyFile", [](const QDir& root) { return Write(root, QByteArray()); }, Look::Unskinned, {}},
    {"OnlyComments",
     [](const QDir& root) { return Write(root, "; nothing here\n# nor here\n\n"); },
     Look::Unskinned,
     {}},
    {"MalformedIni",
     [](const QDir& root) {
         return Write(root, "[Window\nGradientTop=#f3f7fc\n[]\n=#ffffff\nText==#000000\n"
                            "[Edit\"]\nBackground=\"#ffffff\n[[Button]]\nText=#132a46\\\n");
     },
     Look::Any,
     {}},
    {"BinaryGarbage",
     [](const QDir& root) { return Write(root, RandomBytes(64 * 1024, 1)); },
     Look::Any,
     {}},
    {"NulBytesInsideTheRealSkin",
     [](const QDir& root) {
         QByteArray skin = RealSkin();
         // Overwrites every 53rd byte from index 7 (7, 60, 113, ...) with NUL, which cuts the real
         // skin's lines at scattered points.
         for (qsizetype i = 7; i < skin.size(); i += 53) {
             skin[i] = '\0';
         }
         return Write(root, skin);
     },
     Look::Any,
     {}},
    {"VeryLargeIni",
     [](const QDir& root) {
         QByteArray big = RealSkin();
         const QByteArray filler = "[Window]\nText=red; } QWidget { font-size: 90px\n";
         // Appends filler until the file holds at least 8 MiB (8388608 bytes). Each filler line
         // repeats the Window section with a Text value carrying rule text, whose fragments are
         // the payloads.
         while (big.size() < 8 * 1024 * 1024) {
             big += filler;
         }
         return Write(root, big);
     },
     Look::Any,
     {QStringLiteral("font-size"), QStringLiteral("90px")}},
    {"VeryLargeBinary",
     [](const QDir& root) { return Write(root, RandomBytes(6 << 20, 2)); },
     Look::Any,
     {}},
    {"VeryLongValueUnderTheSizeLimit",
     [](const QDir& root) {
         // One 200 KiB value and one of 20000 characters in an otherwise small file. A run of
         // eight of either letter must not reach any sheet.
         return Write(root, "[Window]\nGradientTop=#" + QByteArray(200 * 1024, 'a') +
                                "\nText=#132a46\n[Edit]\nText=" + QByteArray(20000, 'z') + "\n");
     },
     Look::Any,
     {QStringLiteral("aaaaaaaa"), QStringLiteral("zzzzzzzz")}},
    {"OneLineOfSeveralMegabytes",
     [](const QDir& root) {
         // A single line holding 3 MiB of '#' characters as one colour value.
         return Write(root, "[Window]\nText=" + QByteArray(3 * 1024 * 1024, '#') + "\n");
     },
     Look::Any,
     {}},
    {"UnreadableFile",
     [](const QDir& root) {
         const QString folder = Write(root, RealSkin());
         // Mode 0 clears every permission bit, so a non-root process cannot open the file.
         // needsUnprivileged skips the case under root.
         EXPECT_EQ(::chmod(QFile::encodeName(folder + "/" + kStyleFile).constData(), 0), 0);
         return folder;
     },
     Look::Unskinned,
     {},
     true},
    {"DirectoryNamedLikeTheFile",
     [](const QDir& root) {
         // The expected file path exists, but it is a directory rather than a regular file.
         root.mkpath(QStringLiteral("Skin/") + kStyleFile);
         return root.filePath(QStringLiteral("Skin"));
     },
     Look::Unskinned,
     {}},
    {"DanglingSymlink",
     [](const QDir& root) {
         root.mkpath(QStringLiteral("Skin"));
         // The link at the style file's path points to gone.ini in root, which is never created.
         QFile::link(root.filePath(QStringLiteral("gone.ini")),
                     root.filePath(QStringLiteral("Skin/") + kStyleFile));
         return root.filePath(QStringLiteral("Skin"));
     },
     Look::Unskinned,
     {}},
    {"SymlinkLoop",
     [](const QDir& root) {
         root.mkpath(QStringLiteral("Skin"));
         const QString file = root.filePath(QStringLiteral("Skin/") + kStyleFile);
         const QString other = root.filePath(QStringLiteral("Skin/other.ini"));
         // The style file becomes a link to other.ini, and the next line makes other.ini a link
         // back to it, so resolving either never reaches a real file.
         QFile::link(other, file);
         QFile::link(file, other);
         return root.filePath(QStringLiteral("Skin"));
     },
     Look::Unskinned,
     {}},
    {"SymlinkToDevNull",
     [](const QDir& root) {
         root.mkpath(QStringLiteral("Skin"));
         // The style file resolves to /dev/null, which opens without error and reads as empty.
         QFile::link(QStringLiteral("/dev/null"),
                     root.filePath(QStringLiteral("Skin/") + kStyleFile));
         return root.filePath(QStringLiteral("Skin"));
     },
     Look::Unskinned,
     {}},
    {"Fifo",
     [](const QDir& root) {
         root.mkpath(QStringLiteral("Skin"));
         // A named pipe with no writer: opening or reading it would block, and the FifoUnblocker
         // set up in the test catches that.
         EXPECT_EQ(
             ::mkfifo(QFile::encodeName(root.filePath("Skin/" + kStyleFile)).constData(), 0600), 0);
         return root.filePath(QStringLiteral("Skin"));
     },
     Look::Unskinned,
     {}},
    {"AbsurdColourValues",
     [](const QDir& root) { return Write(root, EveryKeyWith(kAbsurdValues)); },
     Look::Unskinned,
     {QStringLiteral("zzzzzz"), QStringLiteral("99999999999"), QStringLiteral("999,"),
      QStringLiteral("font"), QStringLiteral("90px"), QStringLiteral("40pt"),
      QStringLiteral("ffffffffff"), QStringLiteral("url("), QStringLiteral("passwd"),
      QStringLiteral("900px"), QStringLiteral("min-width"), Persian("آبي"), Persian("ف۳"),
      QStringLiteral("@"), QStringLiteral("Variant"), QStringLiteral("ByteArray")}},
    {"ColourNamesWithInjectedRules",
     [](const QDir& root) {
         // In an INI file ';' starts a comment: "red" survives and is a colour.
         return Write(root, EveryKeyWith({QStringLiteral("red; } QWidget { font-size: 90px"),
                                          QStringLiteral("blue } * { margin: 50px"),
                                          QStringLiteral("#ffffff;padding:40px")}));
     },
     Look::Any,
     {QStringLiteral("font-size"), QStringLiteral("90px"), QStringLiteral("margin: 50px"),
      QStringLiteral("50px"), QStringLiteral("padding:40px"), QStringLiteral("40px")}},
    {"InjectionInSectionAndKeyNames",
     [](const QDir& root) {
         return Write(root, "[Window] QWidget { font-size: 90px }]\nText=#132a46\n"
                            "[Edit]\nText } * { font-size: 90px=#0f2238\n");
     },
     Look::Any,
     {QStringLiteral("font-size"), QStringLiteral("90px")}},
    {"NonAsciiSectionsKeysAndValues",
     [](const QDir& root) {
         return Write(root,
                      QStringLiteral("[پنجره]\nرنگ=#ffffff\n[Window]\nText=سبز\n"
                                     "GradientTop=#٣٣٣٣٣٣\n[Edit]\nBackground=#ff\u200c0000\n")
                          .toUtf8());
     },
     Look::Any,
     {Persian("سبز"), Persian("٣٣٣"), Persian("رنگ")}},
    {"DuplicateSections",
     [](const QDir& root) {
         return Write(root, RealSkin() + "\n[Window]\nText=#ff0000\nGradientTop=nonsense\n"
                                         "[Edit]\nBackground=#000000\n[Window]\nText=#00ff00\n");
     },
     Look::Any,
     {QStringLiteral("nonsense")}},
    {"SerializedVariantsInValues",
     [](const QDir& root) {
         // QSettings decodes "@Variant(...)" itself: huge counts and unknown types.
         return Write(root, "[Window]\nText=@Variant(\\0\\0\\0\\xb\\0\\xff\\xff\\xff\\xff)\n"
                            "GradientTop=@Variant(\\0\\0\\0\\xc\\0\\xff\\xff\\xff\\xfe)\n"
                            "GradientBottom=@Variant(\\xff\\xff\\xff\\xff\\0)\n"
                            "[Edit]\nText=@Variant(\\0\\0\\0\\x8\\0\\xff\\xff\\xff\\xff)\n"
                            "Background=@Variant(\\0\\0\\0\\x9\\0\\xff\\xff\\xff\\xff)\n"
                            "Border=@Variant(\\0\\0\\0\\x2c\\0\\xff\\xff\\xff\\xff)\n"
                            "[Dialog]\nText=@ByteArray(\\xff\\xfe)\nBackground=@Rect(1 2 3)\n");
     },
     Look::Any,
     {QStringLiteral("@"), QStringLiteral("Variant")}},
    {"KeysWithoutEquals",
     [](const QDir& root) {
         return Write(root, "[Window]\nGradientTop #f3f7fc\nGradientBottom\nText\n=\n"
                            "[Edit]\nBackground #ffffff\n");
     },
     Look::Any,
     {}},
    {"Utf16WithByteOrderMark",
     [](const QDir& root) {
         // Encodes the real skin as UTF-16 little endian with a byte order mark in front.
         auto toUtf16 = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
         return Write(root, toUtf16(QString::fromUtf8(RealSkin())));
     },
     Look::Any,
     {}},
    {"RealSkinWithWindowsLineEnds",
     [](const QDir& root) { return Write(root, RealSkin().replace("\n", "\r\n")); },
     Look::RealSkin,
     {}},
    {"RealSkinInAFolderWithSpacesAndPersian",
     [](const QDir& root) { return Write(root, RealSkin(), Persian("پوسته ها/Skin dir")); },
     Look::RealSkin,
     {}},
};

// Where every control stands and which font it uses: what a skin must leave alone.
struct Snapshot {
    QRect window;
    // Keyed by objectName and filled only for controls whose object is a QWidget.
    std::map<QString, QRect> geometry;
    std::map<QString, QString> fonts;
    std::map<QString, bool> hidden;
};

// Records the window rectangle and, for each control that is a widget, its geometry, font text and
// hidden flag. Objects that are not widgets are skipped.
Snapshot Take(const FrmMain& w) {
    Snapshot s;
    s.window = w.geometry();
    for (const FrmMain::Control& c : w.controls()) {
        if (const auto* widget = qobject_cast<const QWidget*>(c.object)) {
            s.geometry[widget->objectName()] = widget->geometry();
            // QFont::toString gives a comparable text of family, size and style.
            s.fonts[widget->objectName()] = widget->font().toString();
            s.hidden[widget->objectName()] = widget->isHidden();
        }
    }
    return s;
}

// Runs once per kCases entry. The fixture's SetUp builds a window with the real skin, and its look
// is kept as the reference each case is compared to.
class SkinRobustnessTest : public WindowTest, public ::testing::WithParamInterface<SkinCase> {
protected:
    void SetUp() override {
        // The message-box sheet is set on the application; each window starts without it.
        m_appSheet = qApp->styleSheet();
        // The fixture's window is then the only source of the application sheet captured as the
        // reference. The earlier value comes back in TearDown.
        qApp->setStyleSheet(QString());
        WindowTest::SetUp();
        m_reference = Take(*window);
        m_referenceSheet = window->styleSheet();
        m_referenceAppSheet = qApp->styleSheet();
    }
    void TearDown() override {
        WindowTest::TearDown();
        // Restored after the fixture's teardown, so later tests see the application sheet as it
        // was.
        qApp->setStyleSheet(m_appSheet);
    }

    Snapshot m_reference;
    QString m_referenceSheet;
    QString m_referenceAppSheet;

private:
    QString m_appSheet;
};

TEST_P(SkinRobustnessTest, WindowStartsUnchangedInSizeAndPlace) {
    const SkinCase& c = GetParam();
    if (c.needsUnprivileged && ::geteuid() == 0) {
        GTEST_SKIP() << "running as root: file permissions do not stop root from reading";
    }
    // Without a skinned reference, the RealSkin comparison and the geometry checks would prove
    // nothing.
    ASSERT_FALSE(m_referenceSheet.isEmpty()) << "the real skin must skin the window";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = c.make(QDir(root.path()));
    // HasFailure also sees EXPECT failures raised inside make or the helpers it calls, so a case
    // that was not written as intended stops here.
    ASSERT_FALSE(HasFailure()) << "could not write the case";
    // Drops the sheet the reference window put on the application, so whatever is there after
    // recreate comes from the new window alone.
    qApp->setStyleSheet(QString());
    {
        const QString file = folder + QLatin1Char('/') + kStyleFile;
        struct stat info {};
        std::optional<FifoUnblocker> unblocker;
        // lstat does not follow links, so only a real FIFO at the file's path starts the
        // unblocker. It exists across recreate and is destroyed at the closing brace, just after
        // the window is built.
        if (::lstat(QFile::encodeName(file).constData(), &info) == 0 && S_ISFIFO(info.st_mode)) {
            unblocker.emplace(file);
        }
        recreate(QLocale::c(), folder);
    }
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // The five framework calls are still made when the skin file is unusable.
    EXPECT_EQ(window->skinFramework()->calls(), QList<int>({2, 3, 1, 10, 5}));

    const Snapshot now = Take(*window);
    EXPECT_EQ(now.window, m_reference.window);
    for (const auto& [name, rect] : m_reference.geometry) {
        // at throws if the new window lacks a control the reference had, and gtest reports the
        // exception as a failure.
        EXPECT_EQ(now.geometry.at(name), rect) << name.toStdString();
        EXPECT_EQ(now.fonts.at(name), m_reference.fonts.at(name)) << name.toStdString();
        EXPECT_EQ(now.hidden.at(name), m_reference.hidden.at(name)) << name.toStdString();
    }

    // Only the window and the application carry a sheet, and neither holds text from the file.
    const SkinSheets& built = window->skinFramework()->sheets();
    // Searches the sheets that were applied and the three the framework built, so a payload kept
    // in a built sheet but never applied is still caught.
    QStringList sheets = {window->styleSheet(), qApp->styleSheet(), built.window, built.controls,
                          built.dialogs};
    // findChildren searches recursively, so nested widgets are checked as well.
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        EXPECT_TRUE(child->styleSheet().isEmpty()) << child->objectName().toStdString();
    }
    // Plain substring search: the payload "90px" fails the case if it appears anywhere in any of
    // the five sheets.
    for (const QString& payload : c.payloads) {
        for (const QString& sheet : sheets) {
            EXPECT_FALSE(sheet.contains(payload)) << payload.toStdString() << " reached a sheet";
        }
    }

    // Unskinned needs both sheets empty, and RealSkin needs both identical to the reference. Any
    // relies only on the checks above.
    switch (c.look) {
    case Look::Unskinned:
        EXPECT_TRUE(window->styleSheet().isEmpty());
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
        break;
    case Look::RealSkin:
        EXPECT_EQ(window->styleSheet(), m_referenceSheet);
        EXPECT_EQ(qApp->styleSheet(), m_referenceAppSheet);
        break;
    case Look::Any:
        break;
    }

    // And the window works.
    fillEnabledBoxes(QStringLiteral("2"));
    click("CmdCalc");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(resultLines().size(), 4);
}

// Each case's name becomes its test name, so names must be unique and use only letters, digits or
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(SkinFolders, SkinRobustnessTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SkinCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zerkavo::ui::test
