#pragma once
#include <memory>

namespace rr {

// Shared by an engine object and every handle to it; cleared when the object is destroyed.
struct Anchor {
    bool alive = true;
};

// A weak handle to a game object, a transform or a component. It reads as empty once its
// target is destroyed, so a stale reference is a null check, never a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::shared_ptr<Anchor> anchor) : ptr_(target), anchor_(std::move(anchor)) {
        if (!ptr_) anchor_.reset();
    }
    // Any engine object converts: it knows its own anchor.
    template <class U>
        requires requires(U* u) { u->anchor(); }
    Ref(U* target) : Ref(static_cast<T*>(target), target ? target->anchor() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.ptrUnchecked()), anchor_(other.anchorUnchecked()) {}

    T* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { ptr_ = nullptr; anchor_.reset(); }

    T* ptrUnchecked() const { return ptr_; }
    const std::shared_ptr<Anchor>& anchorUnchecked() const { return anchor_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Anchor> anchor_;
};

// Base of everything a Ref can point at.
class EngineObject {
public:
    EngineObject() : anchor_(std::make_shared<Anchor>()) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { anchor_->alive = false; }

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }
    bool alive() const { return anchor_->alive; }

protected:
    void markDead() { anchor_->alive = false; }

private:
    std::shared_ptr<Anchor> anchor_;
};

} // namespace rr
