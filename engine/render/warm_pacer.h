// Paces the work done while the switch cover hides the screen (the warm steps: text pictures laid
// out, tints baked, pictures sent to SDL), so that no covered frame runs past its budget.
//
// A piece of that work (one element's warm) can cost anything from nothing to a few milliseconds
// (a long text laid out at several sizes), and its cost is only known once it is done. The pacer
// remembers what pieces of each kind (a component's type) cost lately, and begins a piece only
// when that much still fits before the frame's deadline. The first piece of a frame that did no
// other work is always begun, so that the work goes on whatever it costs.
//
//   WarmPacer::Piece piece(typeid(*graphic), until, worked);
//   if (!piece.begin()) return;          // would run past the deadline: the next frame does it
//   if (graphic->warm(ctx)) piece.did(), worked = true;
#pragma once
#include <chrono>
#include <typeindex>

namespace engine {

class WarmPacer {
 public:
  using Clock = std::chrono::steady_clock;

  class Piece {
   public:
    // `worked`: this frame has done work already (warm pieces, pictures sent to SDL).
    Piece(std::type_index kind, Clock::time_point until, bool worked) : kind_(kind), until_(until), worked_(worked) {}
    // True when the piece may be begun now (then it is timed from here).
    bool begin();
    // The piece did work: its cost is remembered for its kind.
    void did();

   private:
    std::type_index kind_;
    Clock::time_point until_;
    bool worked_;
    Clock::time_point start_{};
  };

  // What a piece of this kind is expected to cost, in ms (the dearest of its last few).
  static double expectedMs(std::type_index kind);
  // Remembers that a piece of this kind cost `ms` (did() calls it; tests teach it dear pieces).
  static void learn(std::type_index kind, double ms);
  // Forgets what was learnt (tests).
  static void reset();
};

}  // namespace engine
