/*
 * Checks what may be handed to the desktop's opener and how it gets there. The Opener tests use a
 * launcher that only records, so they can assert both the answer and that a refused target was not
 * launched. The FakeXdgOpen tests run the real launcher against a small script found through PATH.
 * Both fixtures work in a test directory that they delete afterwards.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/desktop_share.hpp"
#include "engine/services/system_opener.hpp"
#include "tests/content/audio/temp_dir.hpp"

namespace engine {
namespace {

// Always reports success, so a false from the opener comes from its own checks and not from the
// launch.
struct RecordingLauncher final : SystemLauncher {
    bool launch(const std::string& target) override {
        launched.push_back(target);
        return true;
    }
    std::vector<std::string> launched;
};

TEST(SystemOpener, WebAddresses_OnlyHttpAndHttpsWithAHost) {
    struct Case {
        const char* address;
        bool accepted;
    };
    for (const Case& c : {Case{"https://play.google.com/store/apps/details?id=x", true}, Case{"http://example.org", true},
                          Case{"https://", false}, Case{"https:///etc/passwd", false}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"ftp://example.org", false},
                          Case{"https://example.org/a b", false}, Case{"https://example.org/\nrm", false},
                          Case{"-https://example.org", false}, Case{"HTTPS://EXAMPLE.ORG", false}, Case{"", false}}) {
        EXPECT_EQ(isWebAddress(c.address), c.accepted) << c.address;
    }
}

class Opener : public ::testing::Test {
protected:
    Opener() { std::filesystem::create_directories(own / "ScreenShots"); }
    ~Opener() override { std::filesystem::remove_all(root); }

    // Members are initialised in this order, and each later one builds on those before it: own
    // needs root, and opener needs launcher and own.
    std::filesystem::path root = content::audio::testing::makeTestDir();
    std::filesystem::path own = root / "data";
    RecordingLauncher launcher;
    SystemOpener opener{launcher, own};
};

TEST_F(Opener, OpensOurOwnFoldersOnly) {
    std::filesystem::create_directories(root / "elsewhere");
    EXPECT_TRUE(opener.openFolder(own / "ScreenShots"));
    EXPECT_TRUE(opener.openFolder(own));
    EXPECT_FALSE(opener.openFolder(root / "elsewhere"));
    // Starts with our own path, but the ".." leads out to a folder that does exist, so the path
    // has to be resolved before it is compared.
    EXPECT_FALSE(opener.openFolder(own / ".." / "elsewhere"));
    EXPECT_FALSE(opener.openFolder(own / "missing"));
    EXPECT_FALSE(opener.openFolder(root / "data-other"));
    EXPECT_FALSE(opener.openFolder("/"));
    // The launcher receives resolved paths, so the expected ones are resolved too. Comparing the
    // whole list also proves that the refused folders were not launched.
    const std::string canonical = std::filesystem::weakly_canonical(own / "ScreenShots").string();
    EXPECT_EQ(launcher.launched, (std::vector<std::string>{canonical, std::filesystem::weakly_canonical(own).string()}));
}

// The link lies inside our folder but its target does not; the target decides.
TEST_F(Opener, ALinkOutOfOurFolderIsNotOurs) {
    std::filesystem::create_directories(root / "elsewhere");
    std::filesystem::create_directory_symlink(root / "elsewhere", own / "link");
    EXPECT_FALSE(opener.openFolder(own / "link"));
    EXPECT_TRUE(launcher.launched.empty());
}

TEST_F(Opener, OpensWebLinksOnly) {
    EXPECT_TRUE(opener.openLink("https://example.org/page"));
    EXPECT_FALSE(opener.openLink("file:///etc/passwd"));
    EXPECT_FALSE(opener.openLink("/usr/bin/xterm"));
    EXPECT_EQ(launcher.launched, std::vector<std::string>{"https://example.org/page"});
}

// The folder holding the picture is opened, not the picture, which is never created here. The
// title "Share Screenshot!" shows up in neither the clipboard nor the notes.
TEST_F(Opener, DesktopShare_PutsTheTextOnTheClipboard_OpensThePicturesFolder_AndSaysSaved) {
    std::vector<std::string> clipboard;
    std::vector<std::string> notes;
    DesktopShare share(opener, [&](const std::string& t) { clipboard.push_back(t); },
                       [&](const std::string& t) { notes.push_back(t); });
    share.share({own / "ScreenShots" / "temp_screenshot.png", "Check this game!", "Share Screenshot!", "image/png"});
    EXPECT_EQ(clipboard, std::vector<std::string>{"Check this game!"});
    EXPECT_EQ(launcher.launched, std::vector<std::string>{std::filesystem::weakly_canonical(own / "ScreenShots").string()});
    EXPECT_EQ(notes, std::vector<std::string>{"Saved"});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

/// A stand-in xdg-open first on PATH that writes down its arguments, so that
/// the real launcher runs without opening anything on the desktop.
class FakeXdgOpen : public ::testing::Test {
protected:
    // The old PATH is saved before it is changed, with a guard because getenv may return null. The
    // script writes to args.tmp and then renames it, so a reader that sees args finds it complete.
    // The old PATH stays behind the new folder because the script needs mv.
    FakeXdgOpen() : m_path(std::getenv("PATH") ? std::getenv("PATH") : "") {
        std::filesystem::create_directories(bin);
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (bin / "args.tmp").string()
                                         << "\"\nmv \"" << (bin / "args.tmp").string() << "\" \"" << (bin / "args").string()
                                         << "\"\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", (bin.string() + ":" + m_path).c_str(), 1);
    }
    // PATH belongs to the whole process, so it is restored for the tests that follow.
    ~FakeXdgOpen() override {
        setenv("PATH", m_path.c_str(), 1);
        std::filesystem::remove_all(root);
    }

    // Waits for the script, which may still be running when launch returns: at most 500 waits of
    // 10 ms, about 5 s. If the file never appears, the result is an empty string.
    std::string argumentsSeen() {
        for (int i = 0; i < 500 && !std::filesystem::exists(bin / "args"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(bin / "args");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path root = content::audio::testing::makeTestDir();
    std::filesystem::path bin = root / "bin";

private:
    std::string m_path;
};

// A shell would split this target at the semicolon and create the file "pwned". The script must
// instead report an argument count of 1 and the whole text unchanged.
TEST_F(FakeXdgOpen, TheTargetReachesTheHandlerAsOneArgument_NoShellReadsIt) {
    XdgOpenLauncher launcher;
    const std::string target = "https://example.org/a;touch " + (root / "pwned").string();
    ASSERT_TRUE(launcher.launch(target));
    EXPECT_EQ(argumentsSeen(), "1\n" + target + "\n");
    EXPECT_FALSE(std::filesystem::exists(root / "pwned"));
}

TEST_F(FakeXdgOpen, AMissingHandlerIsReportedNotFatal) {
    // This folder does not exist, so no xdg-open can be found; the fixture's destructor puts PATH
    // back.
    setenv("PATH", (root / "nowhere").c_str(), 1);
    XdgOpenLauncher launcher;
    EXPECT_FALSE(launcher.launch("https://example.org"));
}

}  // namespace
}  // namespace engine
