#pragma once
// The desktop's share step: the picture stays where the capture writes it,
// the text goes on the clipboard, the picture's folder opens in the file
// manager and a short "Saved" note appears, so that the player can paste
// text and picture wherever they like.

#include <functional>
#include <string>

#include "engine/services/share_service.hpp"
#include "engine/services/system_opener.hpp"

namespace engine {

class DesktopShare final : public ShareService {
public:
    using TextSink = std::function<void(const std::string&)>;

    /// `setClipboard` receives the share text, `showNote` the note to show.
    DesktopShare(SystemOpener& opener, TextSink setClipboard, TextSink showNote)
        : m_opener(opener), m_setClipboard(std::move(setClipboard)), m_showNote(std::move(showNote)) {}

    void share(const ShareRequest& request) override;

    static constexpr const char* kSavedNote = "Saved";

private:
    SystemOpener& m_opener;
    TextSink m_setClipboard;
    TextSink m_showNote;
};

}  // namespace engine
