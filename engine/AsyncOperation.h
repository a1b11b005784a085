// Something that finishes over several frames (a web request, a scene load). A routine can
// `co_await` it; the routine resumes on the first frame at which IsDone() answers true.
#pragma once

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const = 0;
  virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

}  // namespace engine
