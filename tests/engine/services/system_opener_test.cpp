#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/desktop_share.hpp"
#include "engine/services/system_opener.hpp"
#include "tests/content/audio/temp_dir.hpp"

namespace engine {
namespace {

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
    EXPECT_FALSE(opener.openFolder(own / ".." / "elsewhere"));
    EXPECT_FALSE(opener.openFolder(own / "missing"));
    EXPECT_FALSE(opener.openFolder(root / "data-other"));
    EXPECT_FALSE(opener.openFolder("/"));
    const std::string canonical = std::filesystem::weakly_canonical(own / "ScreenShots").string();
    EXPECT_EQ(launcher.launched, (std::vector<std::string>{canonical, std::filesystem::weakly_canonical(own).string()}));
}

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
