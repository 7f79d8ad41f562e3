#pragma once
#include <memory>

namespace kw {

// A token that lives exactly as long as its owner. Weak handles watch it, so a
// reference to a destroyed object reads null instead of dangling.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<char> watch() const { return token_; }
    bool alive() const { return token_ != nullptr; }
    void end() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

// A non-owning reference that reads null once its referent has been destroyed.
// T must offer `const Lifetime& lifetime() const`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->lifetime().watch();
    }

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace kw
