#pragma once
// Handing a picture and a text to whatever the platform shares with. A phone
// build starts the system's send intent (image, text, subject and type, as
// docs/ARCHITECTURE.md describes); the desktop keeps the picture, puts the
// text on the clipboard and opens the folder (desktop_share.hpp).

#include <filesystem>
#include <string>

namespace engine {

struct ShareRequest {
    /// The picture; it may still be being written when share() is called.
    std::filesystem::path image;
    std::string text;
    std::string subject;
    std::string mimeType;
};

class ShareService {
public:
    virtual ~ShareService() = default;
    virtual void share(const ShareRequest& request) = 0;
};

}  // namespace engine
