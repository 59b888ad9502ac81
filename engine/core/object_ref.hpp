#pragma once
// A weak reference to a scene object or component. Objects can be destroyed
// while others still point at them (a garage car swap, a picked-up item);
// a Ref then reads as null instead of dangling.

#include <memory>

namespace engine {

/// Base of everything that a Ref can point at: owns the token that Refs watch.
class Lifetime {
public:
    Lifetime() : m_token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<void> lifetimeToken() const { return m_token; }
    /// Called when the object is destroyed: every Ref to it reads null from now on.
    void endLifetime() { m_token.reset(); }
    bool alive() const { return m_token != nullptr; }

private:
    std::shared_ptr<void> m_token;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }

    void reset(T* target = nullptr) {
        m_target = target;
        m_token = target ? target->lifetimeToken() : std::weak_ptr<void>();
    }
    T* get() const { return m_token.expired() ? nullptr : m_target; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* m_target = nullptr;
    std::weak_ptr<void> m_token;
};

}  // namespace engine
