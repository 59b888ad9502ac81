/*
 * Runs the three desktop steps in order; an empty callback skips only its own step.
 */
#include "engine/services/desktop_share.hpp"

namespace engine {

void DesktopShare::share(const ShareRequest& request) {
    if (m_setClipboard) m_setClipboard(request.text);
    m_opener.openFolder(request.image.parent_path());
    if (m_showNote) m_showNote(kSavedNote);
}

}  // namespace engine
