/*
 * Rewrites SVG text so that shape elements with a dashed stroke become paths whose dashes are
 * already cut out as separate strokes. The scanner at the end walks the tags and hands each
 * self-closing dashed element to the rewriter, which flattens its shape into polylines in user
 * units, walks the dash pattern along them and prints the pieces as path data. Failure travels
 * back as an empty optional, and the element's original text is then kept. Nothing is shared
 * between elements: the state is local to each call.
 */
#include "engine/render/svg_dashes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine::svg {

namespace {

struct P {
  double x = 0, y = 0;
};
using Polyline = std::vector<P>;

// The value is the raw text between the quotes. Entities are not decoded, so it can be written out
// again unchanged.
struct Attr {
  std::string name, value;
};

// The rasteriser's constant for a quarter circle drawn as one cubic.
constexpr double kKappa90 = 0.5522847493;
// It keeps at most this many dash lengths.
constexpr size_t kMaxDashes = 8;
// More dashes than this in one element: drawn solid, not dashed (a tiny pattern over a huge
// outline would otherwise keep a drawing busy for minutes).
constexpr double kMaxDashCount = 20000;

// Neither '/', '!' nor '?' counts, so end tags, declarations and processing instructions come out
// with an empty tag name in the scanner.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.'; }

// A plain number, maybe followed by "px"; nothing else (units, percentages) is taken.
std::optional<double> number(std::string_view s) {
  // A view need not end in a zero byte, which strtod needs, so the text is copied first.
  std::string t(s);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
  // "12px" becomes "12". A bare "px" is too short to be cut and is turned down by the conversion
  // below.
  if (t.size() > 2 && t.compare(t.size() - 2, 2, "px") == 0) t.resize(t.size() - 2);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  // The whole text must be used up: "50%" stops at the percent sign and is refused, and so are
  // "inf" and "nan", which strtod accepts.
  if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Numbers separated by spaces and/or commas.
std::optional<std::vector<double>> numberList(std::string_view s) {
  // One unreadable entry fails the whole list, while text without entries gives an empty list,
  // which is a success. "5, 3px" gives 5 and 3.
  std::vector<double> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) ++i;
    if (i >= s.size()) break;
    size_t j = i;
    while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j])) && s[j] != ',') ++j;
    auto v = number(s.substr(i, j - i));
    if (!v) return std::nullopt;
    out.push_back(*v);
    i = j;
  }
  return out;
}

// Points into attrs, so the result holds only while that vector is left unchanged. Null means
// absent, which differs from present but empty.
const std::string* find(const std::vector<Attr>& attrs, std::string_view name) {
  const std::string* found = nullptr;
  for (const Attr& a : attrs)
    if (a.name == name) found = &a.value;  // the last one counts, as in the rasteriser
  return found;
}

double numberOr(const std::vector<Attr>& attrs, std::string_view name, double otherwise) {
  const std::string* v = find(attrs, name);
  if (!v) return otherwise;
  // An unreadable value counts as absent: a width of "50%" falls back to the default just as a
  // missing one does.
  auto n = number(*v);
  return n ? *n : otherwise;
}

// How many chords a curve of about `units` long is cut into: one a unit, within [1, most].
int chords(double units, int most) {
  // Written as negated comparisons so that a NaN lands here. Infinity is caught by the next line,
  // before the cast to int, where it would be undefined. A length of 3.2 gives 4 chords.
  if (!(units > 1)) return 1;
  if (!(units < most)) return most;
  return static_cast<int>(std::ceil(units));
}

// Appends a cubic from `a` to `d`, cut into chords of about a unit.
void cubic(Polyline& out, P a, P b, P c, P d) {
  // The control polygon is at least as long as the curve, so the chord count errs on the fine
  // side.
  const double hull = std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - b.x, c.y - b.y) + std::hypot(d.x - c.x, d.y - c.y);
  const int n = chords(hull, 1024);
  // Starts at 1 because the caller has already put `a` in the list. The last step has t = 1 and u
  // = 0, which gives `d` itself, so consecutive curves join without a gap.
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    out.push_back({w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y});
  }
}

// An elliptical arc in endpoint form (the path command A), appended as chords.
void arc(Polyline& out, P from, double rx, double ry, double rotationDeg, bool large, bool sweep, P to) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // A vanishing radius makes the arc a straight line, and equal ends leave no single ellipse to
  // choose. Both would also divide by zero or lose precision below.
  if (rx < 1e-9 || ry < 1e-9 || (std::fabs(from.x - to.x) < 1e-9 && std::fabs(from.y - to.y) < 1e-9)) {
    out.push_back(to);
    return;
  }
  const double phi = rotationDeg * M_PI / 180.0, cs = std::cos(phi), sn = std::sin(phi);
  // Half the vector between the ends, turned by the next line into the ellipse's own axes, where
  // the midpoint of the two ends is the origin.
  const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
  const double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // The radii are too short to span the two ends and grow until they just do. With radii of 1 and
  // ends 4 apart, lambda is 4 and both radii become 2.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // When the radii only just fit, the numerator should be zero but may round to slightly below it.
  // The max keeps the square root from giving NaN.
  double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  // Two ellipses pass through both ends, and the two flags together pick which centre is used.
  if (large == sweep) k = -k;
  const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
  const double cx = cs * cx1 - sn * cy1 + (from.x + to.x) / 2, cy = sn * cx1 + cs * cy1 + (from.y + to.y) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    // The signed angle from u to v, between minus pi and pi. The sweep is therefore corrected
    // below by a full turn when its sign disagrees with the flag: -90 degrees with sweep set
    // becomes 270.
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double a1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double da = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  if (!sweep && da > 0) da -= 2 * M_PI;
  if (sweep && da < 0) da += 2 * M_PI;
  // The angle times the longer radius is an upper estimate of the arc's length.
  const int n = chords(std::fabs(da) * std::max(rx, ry), 2048);
  for (int i = 1; i <= n; ++i) {
    const double a = a1 + da * i / n;
    const double ex = rx * std::cos(a), ey = ry * std::sin(a);
    out.push_back({cs * ex - sn * ey + cx, sn * ex + cs * ey + cy});
  }
  // The trigonometry may miss the end by a rounding error, and the next path command starts from
  // exactly `to`.
  out.back() = to;
}

// A part has at least two points, since finish() is what adds them and it drops shorter ones. An
// outline without parts means a shape that draws nothing, not a failure.
struct Outline {
  std::vector<Polyline> parts;  // each closed one ends on its first point
};

void finish(Outline& o, Polyline& part, bool closed) {
  if (part.size() >= 2) {
    // The closing point is added only when missing: four rectangle corners get a fifth point,
    // while an ellipse already ends on its first. No zero-length segment is added this way.
    if (closed && (part.back().x != part.front().x || part.back().y != part.front().y)) part.push_back(part.front());
    o.parts.push_back(std::move(part));
  }
  part.clear();
}

// Path data, as the rasteriser reads it (lines, curves and arcs; a subpath ends at M or Z).
std::optional<Outline> pathOutline(std::string_view d) {
  Outline o;
  Polyline part;
  size_t i = 0;
  char cmd = 0;
  // lastCtrl has a meaning only while lastCmd names a curve of the same family, which is why S and
  // T test lastCmd before reflecting it.
  P cur, start, lastCtrl;
  char lastCmd = 0;
  auto skipSep = [&] {
    while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
  };
  auto num = [&]() -> std::optional<double> {
    skipSep();
    if (i >= d.size()) return std::nullopt;
    const char* begin = d.data() + i;
    // strtod would read "1.5.5" as one number and stop there, which is what the format wants.
    std::string tmp(begin, std::min<size_t>(64, d.size() - i));
    char* end = nullptr;
    double v = std::strtod(tmp.c_str(), &end);
    if (end == tmp.c_str() || !std::isfinite(v)) return std::nullopt;
    i += static_cast<size_t>(end - tmp.c_str());
    return v;
  };
  // Arc flags are single characters and may run into what follows: "0110" is read as the flags 0
  // and 1 and then the number 10. num() would swallow it whole.
  auto flag = [&]() -> std::optional<bool> {
    skipSep();
    if (i >= d.size() || (d[i] != '0' && d[i] != '1')) return std::nullopt;
    return d[i++] == '1';
  };
  while (true) {
    skipSep();
    if (i >= d.size()) break;
    if (std::isalpha(static_cast<unsigned char>(d[i]))) {
      cmd = d[i++];
      if (cmd == 'Z' || cmd == 'z') {
        finish(o, part, true);
        cur = start;
        // Drawing may go on after Z without an M, from the subpath's start. If an M follows
        // instead, this lone point is dropped by finish().
        part.push_back(cur);
        lastCmd = 'Z';
        continue;
      }
    } else if (cmd == 0 || cmd == 'Z' || cmd == 'z') {
      // Numbers need a command to belong to: before the first letter or after Z there is none, and
      // the whole path is given up. Otherwise numbers without a letter repeat the last command.
      return std::nullopt;
    }
    const bool rel = std::islower(static_cast<unsigned char>(cmd));
    // Taken once per command, before cur moves, so that the control points and the end of a
    // relative curve are measured from the same point.
    const double ox = rel ? cur.x : 0, oy = rel ? cur.y : 0;
    switch (std::toupper(static_cast<unsigned char>(cmd))) {
      case 'M': {
        // Separate declarators are evaluated left to right, so x is read before y. The same holds
        // for the longer lists below.
        auto x = num(), y = num();
        if (!x || !y) return std::nullopt;
        finish(o, part, false);
        cur = start = {*x + ox, *y + oy};
        part.push_back(cur);
        cmd = rel ? 'l' : 'L';  // further pairs are lines
        lastCmd = 'M';
        break;
      }
      case 'L': {
        auto x = num(), y = num();
        if (!x || !y) return std::nullopt;
        cur = {*x + ox, *y + oy};
        part.push_back(cur);
        lastCmd = 'L';
        break;
      }
      case 'H': {
        auto x = num();
        if (!x) return std::nullopt;
        cur.x = *x + ox;
        part.push_back(cur);
        lastCmd = 'H';
        break;
      }
      case 'V': {
        auto y = num();
        if (!y) return std::nullopt;
        cur.y = *y + oy;
        part.push_back(cur);
        lastCmd = 'V';
        break;
      }
      case 'C':
      case 'S': {
        P c1;
        const bool smooth = std::toupper(static_cast<unsigned char>(cmd)) == 'S';
        if (smooth) {
          // The control point is mirrored through the current point: with cur at (10, 10) and the
          // last control at (8, 6) it is (12, 14). After another kind of command it is the current
          // point.
          c1 = (lastCmd == 'C' || lastCmd == 'S') ? P{2 * cur.x - lastCtrl.x, 2 * cur.y - lastCtrl.y} : cur;
        } else {
          auto x = num(), y = num();
          if (!x || !y) return std::nullopt;
          c1 = {*x + ox, *y + oy};
        }
        auto x2 = num(), y2 = num(), x = num(), y = num();
        if (!x2 || !y2 || !x || !y) return std::nullopt;
        P c2{*x2 + ox, *y2 + oy}, to{*x + ox, *y + oy};
        // Empty only when the data opens with this curve and no M, in which case cur is still the
        // origin.
        if (part.empty()) part.push_back(cur);
        cubic(part, cur, c1, c2, to);
        lastCtrl = c2;
        cur = to;
        lastCmd = smooth ? 'S' : 'C';
        break;
      }
      case 'Q':
      case 'T': {
        P q;
        const bool smooth = std::toupper(static_cast<unsigned char>(cmd)) == 'T';
        if (smooth) {
          q = (lastCmd == 'Q' || lastCmd == 'T') ? P{2 * cur.x - lastCtrl.x, 2 * cur.y - lastCtrl.y} : cur;
        } else {
          auto x = num(), y = num();
          if (!x || !y) return std::nullopt;
          q = {*x + ox, *y + oy};
        }
        auto x = num(), y = num();
        if (!x || !y) return std::nullopt;
        P to{*x + ox, *y + oy};
        if (part.empty()) part.push_back(cur);
        // A quadratic is exactly a cubic whose controls lie two thirds of the way from each end to
        // q. For x values 0, 3 and 6 they fall at 2 and 4.
        cubic(part, cur, {cur.x + 2.0 / 3 * (q.x - cur.x), cur.y + 2.0 / 3 * (q.y - cur.y)},
              {to.x + 2.0 / 3 * (q.x - to.x), to.y + 2.0 / 3 * (q.y - to.y)}, to);
        lastCtrl = q;
        cur = to;
        lastCmd = smooth ? 'T' : 'Q';
        break;
      }
      case 'A': {
        auto rx = num(), ry = num(), rot = num();
        auto large = flag(), sweep = flag();
        auto x = num(), y = num();
        if (!rx || !ry || !rot || !large || !sweep || !x || !y) return std::nullopt;
        P to{*x + ox, *y + oy};
        if (part.empty()) part.push_back(cur);
        arc(part, cur, *rx, *ry, *rot, *large, *sweep, to);
        cur = to;
        lastCmd = 'A';
        break;
      }
      default:
        return std::nullopt;
    }
  }
  finish(o, part, false);
  return o;
}

// The outline of a shape element, traced where and in the direction the rasteriser traces it.
std::optional<Outline> outlineOf(const std::string& tag, const std::vector<Attr>& attrs) {
  // An empty result tells rewrite() to leave the element alone. An outline without parts is a
  // valid answer for a shape of no size, and the element is still replaced.
  Outline o;
  Polyline part;
  if (tag == "path") {
    const std::string* d = find(attrs, "d");
    if (!d) return std::nullopt;
    return pathOutline(*d);
  }
  if (tag == "ellipse" || tag == "circle") {
    const double cx = numberOr(attrs, "cx", 0), cy = numberOr(attrs, "cy", 0);
    double rx, ry;
    if (tag == "circle") {
      rx = ry = numberOr(attrs, "r", 0);
    } else {
      rx = numberOr(attrs, "rx", 0);
      ry = numberOr(attrs, "ry", 0);
    }
    if (!(rx > 0) || !(ry > 0)) return o;  // drawn as nothing
    const double k = kKappa90;
    // Starts at the rightmost point and goes towards positive y. The start and direction decide
    // where the first dash falls, so they must not be changed.
    part.push_back({cx + rx, cy});
    cubic(part, {cx + rx, cy}, {cx + rx, cy + ry * k}, {cx + rx * k, cy + ry}, {cx, cy + ry});
    cubic(part, {cx, cy + ry}, {cx - rx * k, cy + ry}, {cx - rx, cy + ry * k}, {cx - rx, cy});
    cubic(part, {cx - rx, cy}, {cx - rx, cy - ry * k}, {cx - rx * k, cy - ry}, {cx, cy - ry});
    cubic(part, {cx, cy - ry}, {cx + rx * k, cy - ry}, {cx + rx, cy - ry * k}, {cx + rx, cy});
    finish(o, part, true);
    return o;
  }
  if (tag == "rect") {
    const double x = numberOr(attrs, "x", 0), y = numberOr(attrs, "y", 0);
    const double w = numberOr(attrs, "width", 0), h = numberOr(attrs, "height", 0);
    // -1 marks an absent radius, which takes the other one's value if that is positive. With both
    // absent the clamp gives 0 and square corners; an rx of 8 on a width of 10 is cut to 5.
    double rx = numberOr(attrs, "rx", -1), ry = numberOr(attrs, "ry", -1);
    if (rx < 0 && ry > 0) rx = ry;
    if (ry < 0 && rx > 0) ry = rx;
    if (!(w > 0) || !(h > 0)) return o;
    rx = std::clamp(rx, 0.0, w / 2);
    ry = std::clamp(ry, 0.0, h / 2);
    if (rx < 0.00001 || ry < 0.0001) {
      part = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    } else {
      // Control points are measured from the corner here, hence one minus the constant: a radius
      // of 10 puts them about 4.48 from it.
      const double k = 1 - kKappa90;
      part.push_back({x + rx, y});
      part.push_back({x + w - rx, y});
      cubic(part, {x + w - rx, y}, {x + w - rx * k, y}, {x + w, y + ry * k}, {x + w, y + ry});
      part.push_back({x + w, y + h - ry});
      cubic(part, {x + w, y + h - ry}, {x + w, y + h - ry * k}, {x + w - rx * k, y + h}, {x + w - rx, y + h});
      part.push_back({x + rx, y + h});
      cubic(part, {x + rx, y + h}, {x + rx * k, y + h}, {x, y + h - ry * k}, {x, y + h - ry});
      part.push_back({x, y + ry});
      cubic(part, {x, y + ry}, {x, y + ry * k}, {x + rx * k, y}, {x + rx, y});
    }
    finish(o, part, true);
    return o;
  }
  if (tag == "line") {
    part = {{numberOr(attrs, "x1", 0), numberOr(attrs, "y1", 0)}, {numberOr(attrs, "x2", 0), numberOr(attrs, "y2", 0)}};
    finish(o, part, false);
    return o;
  }
  if (tag == "polyline" || tag == "polygon") {
    const std::string* pts = find(attrs, "points");
    if (!pts) return o;
    auto v = numberList(*pts);
    if (!v) return std::nullopt;
    // A left-over odd coordinate is ignored: "0,0 5,0 7" gives two points.
    for (size_t i = 0; i + 1 < v->size(); i += 2) part.push_back({(*v)[i], (*v)[i + 1]});
    finish(o, part, tag == "polygon");
    return o;
  }
  return std::nullopt;
}

// The dashes of one outline part, laid out as the rasteriser lays them out: the pattern starts
// over on each part, the offset is taken into the pattern, and the first dash is drawn whichever
// entry of the pattern the offset lands in (the rasteriser's own way, which the art was made by).
void dashPart(const Polyline& pts, const std::vector<double>& dash, double offset, std::vector<Polyline>& out) {
  // Needs a pattern with a sum above zero and a part with at least one point. rewrite() and
  // finish() see to both, and fmod and the loops below depend on it.
  const size_t count = dash.size();
  double all = 0;
  for (double d : dash) all += d;
  // An odd pattern swaps dashes and gaps on its second pass, so it repeats only after two: "5" has
  // a period of 10.
  if (count & 1) all *= 2;
  double phase = std::fmod(offset, all);
  // fmod keeps the sign of the offset: -3 in the pattern "4 2" becomes 3, leaving 1 unit of the
  // first dash.
  if (phase < 0) phase += all;
  size_t idash = 0;
  while (phase > dash[idash]) {
    phase -= dash[idash];
    idash = (idash + 1) % count;
  }
  // Only the first length is shortened by the offset. With "4 2" and an offset of 5, the phase is
  // 1 into the second entry, so 1 unit is drawn and a gap of 4 follows.
  double dashLen = dash[idash] - phase;
  bool on = true;
  double total = 0;
  P cur = pts[0];
  Polyline piece{cur};
  // j moves on only when a point is reached, so one long segment can be cut many times. A line of
  // 10 with "4 2" gives dashes from 0 to 4 and from 6 to 10.
  for (size_t j = 1; j < pts.size();) {
    const double dx = pts[j].x - cur.x, dy = pts[j].y - cur.y;
    const double dist = std::sqrt(dx * dx + dy * dy);
    // total does not exceed dashLen, so this can hold only for a segment with length, and the
    // division below is not by zero. A dash ending exactly on a point is cut when the next segment
    // is looked at.
    if (total + dist > dashLen) {
      const double t = (dashLen - total) / dist;
      const P at{cur.x + dx * t, cur.y + dy * t};
      piece.push_back(at);
      // Gaps are collected like dashes and dropped here. An entry of 0 gives a dash of two equal
      // points.
      if (on && piece.size() > 1) out.push_back(std::move(piece));
      on = !on;
      idash = (idash + 1) % count;
      dashLen = dash[idash];
      cur = at;
      total = 0;
      piece.assign(1, cur);
    } else {
      total += dist;
      cur = pts[j];
      piece.push_back(cur);
      ++j;
    }
  }
  if (on && piece.size() > 1) out.push_back(std::move(piece));  // the last dash, cut short by the end
}

double length(const Polyline& p) {
  double l = 0;
  for (size_t i = 1; i < p.size(); ++i) l += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
  return l;
}

void appendNumber(std::string& s, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string t(buf);
  // Only zeros after the point are taken, then the point itself: "12.500" becomes "12.5" and
  // "100.000" becomes "100".
  while (t.find('.') != std::string::npos && (t.back() == '0' || t.back() == '.')) {
    const bool dot = t.back() == '.';
    t.pop_back();
    if (dot) break;
  }
  // A tiny negative such as -0.0001 prints as "-0.000" and is trimmed to "-0".
  if (t == "-0") t = "0";
  s += t;
}

std::string pathData(const std::vector<Polyline>& dashes) {
  std::string d;
  for (const Polyline& p : dashes) {
    for (size_t i = 0; i < p.size(); ++i) {
      // Each dash opens with its own M, so the gaps stay undrawn: "M0,0 L4,0 M6,0 L10,0".
      d += i == 0 ? (d.empty() ? "M" : " M") : " L";
      appendNumber(d, p[i].x);
      d += ',';
      appendNumber(d, p[i].y);
    }
  }
  return d;
}

void appendAttr(std::string& s, const std::string& name, const std::string& value) {
  // A value was read up to its own kind of quote, so it cannot hold both kinds, and one of the two
  // fits around it.
  const char q = value.find('"') == std::string::npos ? '"' : '\'';
  s += ' ';
  s += name;
  s += '=';
  s += q;
  s += value;
  s += q;
}

// Names the attributes that the new path data stands in for. A path's old d must go, or the
// element would carry two.
bool isGeometry(const std::string& tag, const std::string& name) {
  static const char* const common[] = {"stroke-dasharray", "stroke-dashoffset"};
  for (const char* c : common)
    if (name == c) return true;
  if (tag == "path") return name == "d";
  if (tag == "ellipse" || tag == "circle") return name == "cx" || name == "cy" || name == "r" || name == "rx" || name == "ry";
  if (tag == "rect") return name == "x" || name == "y" || name == "width" || name == "height" || name == "rx" || name == "ry";
  if (tag == "line") return name == "x1" || name == "y1" || name == "x2" || name == "y2";
  // Reached for polyline and polygon, as rewrite() gets here only with a tag outlineOf() knows.
  return name == "points";
}

// The replacement for one dashed element, or nothing to leave it as it is.
std::optional<std::string> rewrite(const std::string& tag, const std::vector<Attr>& attrs) {
  if (find(attrs, "style")) return std::nullopt;  // its fill and stroke may be set there
  const std::string* pattern = find(attrs, "stroke-dasharray");
  if (!pattern) return std::nullopt;
  std::vector<double> dash;
  if (*pattern != "none") {
    auto v = numberList(*pattern);
    if (!v) return std::nullopt;
    dash = std::move(*v);
  }
  // Cut before the sum is taken, so the sum and the odd-or-even test in dashPart() see the same
  // pattern.
  if (dash.size() > kMaxDashes) dash.resize(kMaxDashes);
  double sum = 0;
  // Stores the absolute value back into the pattern as well as adding it up.
  for (double& d : dash) sum += d = std::fabs(d);
  auto outline = outlineOf(tag, attrs);
  if (!outline) return std::nullopt;
  for (const Polyline& p : outline->parts)
    for (const P& pt : p)
      if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) return std::nullopt;  // numbers past a double's range

  std::vector<Polyline> dashes;
  // Keeps a pattern of zeros, or "none", away from dashPart(), where the period would be zero.
  const bool dashed = sum > 1e-6;
  if (dashed) {
    const double offset = numberOr(attrs, "stroke-dashoffset", 0);
    double total = 0;
    for (const Polyline& p : outline->parts) total += length(p);
    // Counts repeats of the pattern over the element's whole length: 100000 units of "1 1" are
    // 50000 repeats, above the limit.
    if (total / sum > kMaxDashCount) {
      log::warn("svg: a dashed <{}> of {} units with a pattern of {} is drawn solid (too many dashes)", tag, total, sum);
      dashes = outline->parts;
    } else {
      for (const Polyline& p : outline->parts) dashPart(p, dash, offset, dashes);
    }
  } else {
    dashes = outline->parts;  // a pattern of nothing: a plain stroke
  }

  std::string out;
  const std::string* fill = find(attrs, "fill");
  // A missing fill still paints, by default or by inheritance, so only an explicit "none" skips
  // this copy. It is written first because later elements are painted on top.
  if (!fill || *fill != "none") {
    // The shape's own fill, under its dashes.
    out += '<';
    out += tag;
    for (const Attr& a : attrs)
      if (a.name != "stroke-dasharray" && a.name != "stroke-dashoffset") appendAttr(out, a.name, a.value);
    // The element's own stroke attribute may have been copied just above. This one overrides it by
    // coming last, so it must stay after the loop.
    appendAttr(out, "stroke", "none");
    out += "/>";
  }
  out += "<path";
  appendAttr(out, "d", pathData(dashes));
  for (const Attr& a : attrs)
    if (!isGeometry(tag, a.name) && a.name != "fill") appendAttr(out, a.name, a.value);
  // Without this the open pieces would be filled as if they were closed shapes.
  appendAttr(out, "fill", "none");
  out += "/>";
  return out;
}

}  // namespace

std::string expandDashedStrokes(std::string_view svg, int* rewritten) {
  // Set before the early return, so the caller gets a count of 0 when there is nothing to do.
  if (rewritten) *rewritten = 0;
  if (svg.find("stroke-dasharray") == std::string_view::npos) return std::string(svg);
  std::string out;
  out.reserve(svg.size() + svg.size() / 2);
  // `copied` marks the start of the input not yet written to out. It moves only past a rewritten
  // tag, so everything else is carried over byte for byte.
  size_t i = 0, copied = 0;
  int count = 0;
  while ((i = svg.find('<', i)) != std::string_view::npos) {
    // Markup inside a comment must not be rewritten. A comment without an end stops the scan, and
    // the rest is copied as it is.
    if (svg.compare(i, 4, "<!--") == 0) {
      size_t e = svg.find("-->", i + 4);
      if (e == std::string_view::npos) break;
      i = e + 3;
      continue;
    }
    size_t j = i + 1;
    while (j < svg.size() && nameChar(svg[j])) ++j;
    std::string tag(svg.substr(i + 1, j - i - 1));
    if (tag.empty()) {
      ++i;
      continue;
    }
    // Its attributes, up to the end of the tag.
    std::vector<Attr> attrs;
    bool selfClosing = false, ok = false;
    size_t k = j;
    // Values are skipped from quote to quote, so a '>' inside one does not end the tag. Leaving
    // the loop without ok means the tag did not parse or the text ran out.
    while (k < svg.size()) {
      while (k < svg.size() && std::isspace(static_cast<unsigned char>(svg[k]))) ++k;
      if (k >= svg.size()) break;
      if (svg[k] == '>') {
        ok = true;
        ++k;
        break;
      }
      if (svg.compare(k, 2, "/>") == 0) {
        ok = selfClosing = true;
        k += 2;
        break;
      }
      size_t n0 = k;
      while (k < svg.size() && nameChar(svg[k])) ++k;
      if (k == n0) break;
      std::string name(svg.substr(n0, k - n0));
      while (k < svg.size() && std::isspace(static_cast<unsigned char>(svg[k]))) ++k;
      if (k >= svg.size() || svg[k] != '=') break;
      ++k;
      while (k < svg.size() && std::isspace(static_cast<unsigned char>(svg[k]))) ++k;
      if (k >= svg.size() || (svg[k] != '"' && svg[k] != '\'')) break;
      const char q = svg[k++];
      size_t v0 = k;
      while (k < svg.size() && svg[k] != q) ++k;
      if (k >= svg.size()) break;
      attrs.push_back({std::move(name), std::string(svg.substr(v0, k - v0))});
      ++k;
    }
    if (!ok) {
      // Goes back to just after the name rather than on from k, so a '<' inside the part that did
      // not parse is still looked at.
      i = j;
      continue;
    }
    // Only a self-closing element can be swapped as a whole. Replacing just a start tag would
    // leave its children and end tag behind.
    if (selfClosing && find(attrs, "stroke-dasharray")) {
      if (auto r = rewrite(tag, attrs)) {
        out.append(svg.substr(copied, i - copied));
        out += *r;
        copied = k;
        ++count;
      } else {
        log::debug("svg: a dashed <{}> is left to the rasteriser (a form its dashes are not cut for)", tag);
      }
    }
    i = k;
  }
  out.append(svg.substr(copied));
  if (rewritten) *rewritten = count;
  return out;
}

}  // namespace engine::svg
