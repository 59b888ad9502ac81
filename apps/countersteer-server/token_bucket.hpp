#pragma once
// A per-peer rate limit: `rate` messages a second on average, bursts up to
// `burst`. Time is passed in, so tests can run it on a clock of their own.

namespace server {

class TokenBucket {
public:
    TokenBucket(double rate, double burst) : m_rate(rate), m_burst(burst), m_tokens(burst) {}

    /// Takes one token if there is one at time `now` (seconds).
    bool take(double now);

private:
    double m_rate;
    double m_burst;
    double m_tokens;
    double m_last = 0.0;
    bool m_started = false;
};

}  // namespace server
