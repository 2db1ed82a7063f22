// A step of the game that shows several frames (a story's splashes, one after another) written
// as a coroutine: it runs until it has shown a frame, gives the frame loop back with
// co_await NextFrame{}, and goes on from there on the next tick. A task may await another; the
// frame loop resumes whichever is waiting for its next frame. So the game has one loop of
// ticks, each showing one frame, and no screen runs a loop of its own.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace game {

namespace detail {
// Where the task under way waits for its next frame; null when none waits.
extern std::coroutine_handle<> WaitingForFrame;
} // namespace detail

// co_await NextFrame{}: the frame just drawn is the tick's; go on in the next tick.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiting) const noexcept {
    detail::WaitingForFrame = waiting;
  }
  void await_resume() const noexcept {}
};

class [[nodiscard]] FrameTask {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::coroutine_handle<> Awaiter = std::noop_coroutine(); // the task awaiting this one
    std::exception_ptr Error;

    FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
    // A task starts at once, in the tick that calls it.
    std::suspend_never initial_suspend() noexcept { return {}; }
    // An ended task hands over to the one awaiting it, in the same tick.
    struct HandOver {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle ended) const noexcept {
        return ended.promise().Awaiter;
      }
      void await_resume() const noexcept {}
    };
    HandOver final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Error = std::current_exception(); }
  };

  FrameTask() = default;
  FrameTask(FrameTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  FrameTask& operator=(FrameTask&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  FrameTask(const FrameTask&) = delete;
  FrameTask& operator=(const FrameTask&) = delete;
  ~FrameTask() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }

  // Runs the waiting task on to its next frame (or its end). An error the task let out is
  // thrown here once it has ended.
  void Resume() {
    if (Done()) return;
    if (auto waiting = std::exchange(detail::WaitingForFrame, {})) waiting.resume();
    ThrowIfFailed();
  }

  // Rethrows what the ended task let out; nothing while it runs or when it ended well.
  void ThrowIfFailed() const {
    if (handle_ && handle_.done() && handle_.promise().Error)
      std::rethrow_exception(handle_.promise().Error);
  }

  // Awaiting a task from another: the awaiter goes on once this one has ended.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(std::coroutine_handle<> awaiter) const noexcept {
    handle_.promise().Awaiter = awaiter;
  }
  void await_resume() const { ThrowIfFailed(); }

private:
  explicit FrameTask(Handle h) : handle_(h) {}
  void Reset() {
    if (!handle_) return;
    // A task given up before its end (the program quit) leaves nothing waiting behind it.
    if (!handle_.done()) detail::WaitingForFrame = {};
    handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

// Runs a task through all its frames at once: tools and tests that load a level outright.
inline void RunToEnd(FrameTask task) {
  while (!task.Done())
    task.Resume();
  task.ThrowIfFailed();
}

} // namespace game
