/*
 * Each call adds the tokens earned since the last one, capped at the burst, then spends one if it
 * can.
 */
#include "apps/countersteer-server/token_bucket.hpp"

#include <algorithm>

namespace server {

bool TokenBucket::take(double now) {
    if (!m_started) {
        m_started = true;
        m_last = now;
    }
    m_tokens = std::min(m_burst, m_tokens + (now - m_last) * m_rate);
    m_last = std::max(m_last, now);
    if (m_tokens < 1.0) return false;
    m_tokens -= 1.0;
    return true;
}

}  // namespace server
