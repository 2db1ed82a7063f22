// Can the hero get there? Surfaces as nodes, jumps and falls as edges, a walk from the start.
#include "levels/reach.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>

namespace databuild::level {
namespace {

constexpr float kSampleStep = 0.25f; // ground positions tried, in world units
constexpr float kFallWindow = 30.0f; // how far across a fall onto the ground is looked for
constexpr float kStepOnto = 0.1f;    // a top this little above the feet is walked onto
constexpr float kLowestGrab = 1.0f;  // a pick-up this little above a surface is still taken

struct Node {
  bool Ground = false;
  float L = 0, R = 0;      // where the hero's middle can be while it stands here
  float Low = 0, High = 0; // box tops (lifts move between them)
  float Jump = kJumpUp;
  int Box = -1;
};

std::string Num(float v) {
  char buf[32];
  const float rounded = std::round(v * 100.0f) / 100.0f;
  const auto r = std::to_chars(buf, buf + sizeof buf, rounded);
  return std::string(buf, r.ptr);
}

float Gap(float x, float l, float r) {
  return x < l ? l - x : x > r ? x - r : 0.0f;
}

// How far across the arc of a jump carries the hero by the time it comes down to `up` above its
// take-off (a drop when negative): height(t) = kRisePerSpeed (v t - kGravity t² / 2).
float JumpAcross(float up, float jump) {
  const float v = jump > kJumpUp ? kSpringSpeed : kJumpSpeed;
  const float a = kRisePerSpeed * kGravity / 2, b = kRisePerSpeed * v;
  const float disc = b * b - 4 * a * up;
  if (disc < 0) return 0;
  const float t_ms = (b + std::sqrt(disc)) / (2 * a);
  return kAirAcross * t_ms;
}

bool Leads(float fromH, float jump, float toH, float across) {
  const float up = toH - fromH;
  return up <= jump && across <= kReachShare * JumpAcross(up, jump);
}

class Walk {
public:
  explicit Walk(const ReachInput& in) : in_(in) {
    BuildGround();
    for (size_t i = 0; i < in.Boxes.size(); ++i) {
      const ReachBox& b = in.Boxes[i];
      Node n;
      n.L = b.Left - kBoxSideMargin;
      n.R = b.Right + kBoxSideMargin;
      n.Low = b.TopLow;
      n.High = b.TopHigh;
      n.Jump = b.Spring ? kSpringUp : kJumpUp;
      n.Box = int(i);
      nodes_.push_back(n);
    }
  }

  std::vector<ReachProblem> Run() {
    std::vector<ReachProblem> out;
    const int start = StartNode();
    if (start < 0) {
      out.push_back(
          {in_.StartLine, "the start (x " + Num(in_.StartX) + ") lies inside a solid box"});
      return out;
    }
    reached_.assign(nodes_.size(), false);
    std::deque<int> queue{start};
    reached_[size_t(start)] = true;
    while (!queue.empty()) {
      const int a = queue.front();
      queue.pop_front();
      for (size_t b = 0; b < nodes_.size(); ++b) {
        if (reached_[b] || !Reaches(nodes_[size_t(a)], nodes_[b])) continue;
        reached_[b] = true;
        queue.push_back(int(b));
      }
    }
    for (const Node& n : nodes_) {
      if (n.Ground || reached_[size_t(&n - nodes_.data())]) continue;
      const ReachBox& b = in_.Boxes[size_t(n.Box)];
      if (b.Wall) continue;
      out.push_back({b.Line, "nothing leads up to this top at height " + Num(b.TopLow) + " (x " +
                                 Num(b.Left) + ".." + Num(b.Right) +
                                 "): no surface the hero reaches lies within a jump of it (" +
                                 Num(kJumpUp) + " up, " +
                                 Num(kReachShare * JumpAcross(0, kJumpUp)) +
                                 " across on the flat, less going up)"});
    }
    const int end = GroundNodeAt(in_.EndX);
    if (end < 0 || !reached_[size_t(end)])
      out.push_back(
          {in_.EndLine, "the end (x " + Num(in_.EndX) + ") cannot be reached from the start"});
    for (const ReachPickup& p : in_.Pickups)
      if (!Grabbable(p))
        out.push_back({p.Line, "the pick-up at x " + Num(p.X) + ", height " + Num(p.Y) +
                                   " is out of the hero's reach"});
    return out;
  }

private:
  float G(float x) const { return in_.Ground(x); }

  bool Blocked(float x) const {
    const float feet = G(x);
    return std::any_of(in_.Boxes.begin(), in_.Boxes.end(), [&](const ReachBox& b) {
      return b.Solid && x > b.Left - kBoxSideMargin && x < b.Right + kBoxSideMargin &&
             b.Bottom < feet + kHeroHeight - 0.1f && b.TopLow > feet + kStepOnto;
    });
  }

  // The ground between solid boxes the hero cannot walk through.
  void BuildGround() {
    bool open = false;
    for (float x = in_.MinX; x <= in_.MaxX + 1e-3f; x += kSampleStep) {
      const bool blocked = Blocked(x);
      if (!blocked && !open) {
        Node n;
        n.Ground = true;
        n.L = n.R = x;
        nodes_.push_back(n);
        open = true;
      } else if (!blocked) {
        nodes_.back().R = x;
      } else {
        open = false;
      }
    }
  }

  // The highest top under the hero's feet at the start, or the ground.
  int StartNode() const {
    int best = -1;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const Node& n = nodes_[i];
      if (n.Ground || in_.StartX < n.L || in_.StartX > n.R || n.Low > in_.StartFeet + kStepOnto)
        continue;
      if (best < 0 || n.Low > nodes_[size_t(best)].Low) best = int(i);
    }
    return best >= 0 && nodes_[size_t(best)].Low > G(in_.StartX) ? best : GroundNodeAt(in_.StartX);
  }

  int GroundNodeAt(float x) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
      if (nodes_[i].Ground && x >= nodes_[i].L - kSampleStep && x <= nodes_[i].R + kSampleStep)
        return int(i);
    return -1;
  }

  bool Reaches(const Node& a, const Node& b) const {
    if (a.Ground && b.Ground) return false; // solid boxes lie between: the way leads over them
    if (!a.Ground && !b.Ground) {
      const float across = std::max({0.0f, b.L - a.R, a.L - b.R});
      return Leads(a.High, a.Jump, b.Low, across);
    }
    if (a.Ground) {
      const float lo = std::max(a.L, b.L - kFallWindow), hi = std::min(a.R, b.R + kFallWindow);
      for (float x = lo; x <= hi; x += kSampleStep)
        if (Leads(G(x), a.Jump, b.Low, Gap(x, b.L, b.R))) return true;
      return false;
    }
    const float lo = std::max(b.L, a.L - kFallWindow), hi = std::min(b.R, a.R + kFallWindow);
    for (float x = lo; x <= hi; x += kSampleStep)
      if (Leads(a.High, a.Jump, G(x), Gap(x, a.L, a.R))) return true;
    return false;
  }

  bool Grabbable(const ReachPickup& p) const {
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const Node& n = nodes_[i];
      if (!reached_[i] || Gap(p.X, n.L, n.R) > kJumpAcross / 2) continue;
      const float low = n.Ground ? G(std::clamp(p.X, n.L, n.R)) : n.Low;
      const float high = n.Ground ? low : n.High;
      if (p.Y >= low + kLowestGrab && p.Y <= high + kHeroFeet + n.Jump + kGrabDistance) return true;
    }
    return false;
  }

  const ReachInput& in_;
  std::vector<Node> nodes_;
  std::vector<bool> reached_;
};

} // namespace

std::vector<ReachProblem> CheckReachability(const ReachInput& in) {
  return Walk(in).Run();
}

} // namespace databuild::level
