// A small SVG writer for the generated art. It keeps to what the game's SVG loader draws: plain shapes,
// paths, linear and radial gradients declared before use (box-relative coordinates written as percentages,
// which that loader needs), group transforms and per-shape opacity (no text, filters, masks, clip paths or
// <use>).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

// Builds SVG text from shapes, with repeatable random numbers, colour arithmetic and curve helpers
// to feed it. A caller assembles a Path or a colour string and hands it to an Svg, which appends
// markup in call order, so later shapes paint over earlier ones. Gradients go to a separate
// stream, and the methods that make them return the reference to pass as a fill. The text is put
// together only when the document is asked for as a string or saved. Coordinates are rounded as
// they are written, so calculations before that keep full precision.
constexpr double kPi = 3.14159265358979323846;

// Our own generator and float mapping: the standard distributions differ between libraries, and the art
// must come out byte for byte the same everywhere.
class Rng {
 public:
  // The added constant keeps seed 0 from starting at state zero. Equal seeds give equal sequences,
  // so results also depend on the order and number of draws.
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  // SplitMix64: the state only steps by an odd constant, so it visits all 2^64 values before
  // repeating, and the shifts and multiplications scramble a copy for output.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Takes the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result can
  // be 0 but stays below 1.
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double low, double high) { return low + (high - low) * uniform(); }
  // Gives 0 to n - 1; n must be positive, since zero would divide by zero.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  // Uses one draw whatever p is, so changing a probability does not shift the numbers that follow.
  // A p of 0 is never true and a p of 1 always is.
  bool chance(double p) { return uniform() < p; }

 private:
  uint64_t state_;
};

// Numbers with one decimal at most keep the files small and stable.
inline std::string num(double v) {
  double r = std::round(v * 10.0) / 10.0;
  // A value such as -0.04 rounds to negative zero, which compares equal to 0.0 and is replaced by
  // the positive one.
  if (r == 0.0) r = 0.0;  // no "-0"
  char buffer[32];
  // Whole values drop the decimal: 2.04 gives "2", while 3.14 gives "3.1".
  if (r == std::floor(r)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", r);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f", r);
  }
  return buffer;
}

// Two decimals, for opacities and gradient offsets, where steps of 0.1 would be too coarse.
// Trailing zeros go: 0.50 becomes "0.5".
inline std::string num2(double v) {
  double r = std::round(v * 100.0) / 100.0;
  if (r == 0.0) r = 0.0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", r);
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The trimming of zeros stops at the point, so "10.00" becomes "10." and then "10", not "1".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Channels run from 0 to 255 but stay fractional, so rounding happens once, in hexOf.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Needs the full "#rrggbb" form, as the digits are read at fixed places. A short "#f80" throws at
// the third channel, and a gradient reference is no colour here either.
inline Rgb parse(const std::string& hex) {
  auto h = [&](size_t i) { return static_cast<double>(std::stoi(hex.substr(i, 2), nullptr, 16)); };
  return {h(1), h(3), h(5)};
}

// Clamping keeps each channel to two digits, so the text is 7 characters and fits the buffer with
// its terminator.
inline std::string hexOf(Rgb c) {
  auto clamp = [](double v) { return static_cast<int>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", clamp(c.r), clamp(c.g), clamp(c.b));
  return buffer;
}

// Blend of two "#rrggbb" colours: t = 0 gives a, t = 1 gives b.
inline std::string mix(const std::string& a, const std::string& b, double t) {
  // Blends each channel on its own: black and white at 0.5 give 127.5, rounded to "#808080". A t
  // outside 0 to 1 runs past the end colours until hexOf clamps it.
  Rgb x = parse(a), y = parse(b);
  return hexOf({x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t});
}
// Darkens towards a deep violet, not black, so shadows keep some colour.
inline std::string shade(const std::string& c, double t) { return mix(c, "#1c1030", t); }
inline std::string tint(const std::string& c, double t) { return mix(c, "#ffffff", t); }

// One gradient stop: offset 0 to 1 along the gradient, and an opacity that is written out only
// when below 1.
struct Stop {
  double offset;
  std::string colour;
  double opacity = 1.0;
};

struct Pt {
  double x = 0, y = 0;
};

// Collects the text of a path's d attribute. The commands are uppercase, so coordinates are
// absolute, and each call returns the path itself to allow chaining.
class Path {
 public:
  Path& M(double x, double y) { return put('M', {x, y}); }
  Path& M(Pt p) { return M(p.x, p.y); }
  Path& L(double x, double y) { return put('L', {x, y}); }
  Path& L(Pt p) { return L(p.x, p.y); }
  Path& Q(double cx, double cy, double x, double y) { return put('Q', {cx, cy, x, y}); }
  Path& C(double ax, double ay, double bx, double by, double x, double y) {
    return put('C', {ax, ay, bx, by, x, y});
  }
  Path& A(double rx, double ry, double rotation, int large, int sweep, double x, double y) {
    return put('A', {rx, ry, rotation, static_cast<double>(large), static_cast<double>(sweep), x, y});
  }
  Path& Z() {
    text_ += "Z";
    return *this;
  }
  const std::string& str() const { return text_; }
  bool empty() const { return text_.empty(); }
  // Joins the other path's text as it is, so one that begins with M becomes a further subpath.
  Path& append(const Path& other) {
    text_ += other.text_;
    return *this;
  }

 private:
  // The command letter itself separates one group from the next, giving "M10 20L30 40". Arc flags
  // pass through as doubles and print as plain 0 or 1.
  Path& put(char command, std::initializer_list<double> values) {
    text_ += command;
    bool first = true;
    for (double v : values) {
      if (!first) text_ += ' ';
      text_ += num(v);
      first = false;
    }
    return *this;
  }
  std::string text_;
};

// Closed or open curve through the points (Catmull-Rom turned into cubic Béziers).
inline Path smooth(const std::vector<Pt>& p, bool closed, double tension = 1.0) {
  Path path;
  size_t n = p.size();
  // A single point makes no curve; the empty path returned is skipped by Svg::path.
  if (n < 2) return path;
  // Supplies neighbours beyond the ends. A closed curve wraps, so -1 of 4 points is point 3; an
  // open one repeats its end point.
  auto at = [&](long i) -> Pt {
    long count = static_cast<long>(n);
    if (closed) return p[static_cast<size_t>(((i % count) + count) % count)];
    if (i < 0) return p[0];
    if (i >= count) return p[n - 1];
    return p[static_cast<size_t>(i)];
  };
  path.M(p[0]);
  // A closed curve has one segment more, from the last point back to the first.
  long segments = static_cast<long>(closed ? n : n - 1);
  for (long i = 0; i < segments; ++i) {
    Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    double k = tension / 6.0;
    // The curve passes through each point, heading parallel to the line between its neighbours.
    // With p0 (0,0), p1 (6,0), p2 (12,6) and tension 1, the first control point is (8,1). Tension
    // 0 puts the control points on the ends, which gives straight lines.
    path.C(p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
           p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
  }
  if (closed) path.Z();
  return path;
}

// Appends a smooth open curve through pts; the path's pen must already stand on pts[0].
inline void through(Path& path, const std::vector<Pt>& p, double tension = 1.0) {
  size_t n = p.size();
  auto at = [&](long i) -> Pt {
    long count = static_cast<long>(n);
    return p[static_cast<size_t>(i < 0 ? 0 : (i >= count ? count - 1 : i))];
  };
  // Only curve commands are written, with no M, so the outline being built goes on unbroken. Fewer
  // than two points add nothing.
  for (long i = 0; i + 1 < static_cast<long>(n); ++i) {
    Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    double k = tension / 6.0;
    path.C(p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
           p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
  }
}

// Z draws the last edge, so the first point need not be repeated at the end of the list.
inline Path polygon(const std::vector<Pt>& p) {
  Path path;
  for (size_t i = 0; i < p.size(); ++i) {
    if (i == 0) {
      path.M(p[i]);
    } else {
      path.L(p[i]);
    }
  }
  path.Z();
  return path;
}

// A limb: two circles joined by their outer tangents.
inline Path capsule(Pt a, double ra, Pt b, double rb) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double d = std::hypot(dx, dy);
  Path path;
  // With the centres together there is no direction to divide by, so a circle of radius ra is
  // drawn. It takes two half arcs, because an arc that ends where it starts draws nothing.
  if (d < 1e-6) {
    path.M(a.x - ra, a.y).A(ra, ra, 0, 1, 0, a.x + ra, a.y).A(ra, ra, 0, 1, 0, a.x - ra, a.y).Z();
    return path;
  }
  double ux = dx / d, uy = dy / d;
  // Cosine of the angle between the axis and the tangent normals: radii 5 and 2 at distance 10
  // give 0.3, and equal radii give 0, edges parallel to the axis. The clamp keeps the root below
  // real when one circle lies inside the other.
  double s = std::fmax(-1.0, std::fmin(1.0, (ra - rb) / d));
  double c = std::sqrt(1.0 - s * s);
  // normals of the two tangent lines
  double n1x = ux * s - uy * c, n1y = uy * s + ux * c;
  double n2x = ux * s + uy * c, n2y = uy * s - ux * c;
  Pt a1{a.x + n1x * ra, a.y + n1y * ra}, b1{b.x + n1x * rb, b.y + n1y * rb};
  Pt a2{a.x + n2x * ra, a.y + n2y * ra}, b2{b.x + n2x * rb, b.y + n2y * rb};
  // Runs along one edge, round the cap at b, back along the other edge and round a.
  path.M(a1).L(b1).A(rb, rb, 0, 0, 0, b2.x, b2.y).L(a2).A(ra, ra, 0, 0, 0, a1.x, a1.y).Z();
  return path;
}

// An opacity given with a stroke is meant for the stroke alone, not for the shape's fill.
inline std::string stroke(const std::string& colour, double width, const std::string& extra = "") {
  std::string more = extra;
  // Only an opacity at the very start of extra is renamed, so opacity="0.5" becomes
  // stroke-opacity="0.5". One placed after another attribute still applies to the whole shape.
  if (more.rfind("opacity=", 0) == 0) more = "stroke-" + more;
  return "stroke=\"" + colour + "\" stroke-width=\"" + num(width) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" + (more.empty() ? "" : " " + more);
}
inline std::string opacity(double o) { return "opacity=\"" + num2(o) + "\""; }

// Holds one document as two growing streams, definitions and body. Shape methods leave their tag
// open for finish to complete, apart from line, which closes its own.
class Svg {
 public:
  Svg(double width, double height) : width_(width), height_(height) {}

  double width() const { return width_; }
  double height() const { return height_; }

  // Returns text such as url(#g1) to use as a fill, valid only in this document. By default
  // coordinates are fractions of the painted shape's box, so 1 is written as 100%. With userSpace
  // they are drawing units, and one gradient can run across several shapes.
  std::string linear(const std::vector<Stop>& stops, double x1 = 0, double y1 = 0, double x2 = 0,
                     double y2 = 1, bool userSpace = false) {
    std::string id = nextId();
    auto at = [&](double v) { return userSpace ? num(v) : num(v * 100) + "%"; };
    defs_ << "<linearGradient id=\"" << id << "\" x1=\"" << at(x1) << "\" y1=\"" << at(y1) << "\" x2=\""
          << at(x2) << "\" y2=\"" << at(y2) << "\"" << (userSpace ? " gradientUnits=\"userSpaceOnUse\"" : "")
          << ">";
    putStops(stops);
    defs_ << "</linearGradient>\n";
    return "url(#" + id + ")";
  }
  std::string radial(const std::vector<Stop>& stops, double cx = 0.5, double cy = 0.5, double r = 0.5,
                     bool userSpace = false) {
    std::string id = nextId();
    auto at = [&](double v) { return userSpace ? num(v) : num(v * 100) + "%"; };
    defs_ << "<radialGradient id=\"" << id << "\" cx=\"" << at(cx) << "\" cy=\"" << at(cy) << "\" r=\""
          << at(r) << "\"" << (userSpace ? " gradientUnits=\"userSpaceOnUse\"" : "") << ">";
    putStops(stops);
    defs_ << "</radialGradient>\n";
    return "url(#" + id + ")";
  }
  // Soft round glow: colour fading to nothing.
  std::string glow(const std::string& colour, double strength = 1.0) {
    // The colour stays the same at every stop and only the opacity falls, so the edge does not
    // turn grey. At 45 percent of the radius about a third of the strength is left.
    return radial({{0, colour, strength}, {0.45, colour, strength * 0.35}, {1, colour, 0}});
  }
  // Top-to-bottom two-colour gradient.
  std::string vertical(const std::string& top, const std::string& bottom) {
    return linear({{0, top}, {1, bottom}});
  }

  // Extra is pasted in as ready-made attributes. The two overloads below let it be given without a
  // corner radius.
  void rect(double x, double y, double w, double h, const std::string& fill, double rx = 0,
            const std::string& extra = "") {
    body_ << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\""
          << num(h) << "\"";
    if (rx > 0) body_ << " rx=\"" << num(rx) << "\"";
    finish(fill, extra);
  }
  void rect(double x, double y, double w, double h, const std::string& fill, const std::string& extra) {
    rect(x, y, w, h, fill, 0, extra);
  }
  void rect(double x, double y, double w, double h, const std::string& fill, const char* extra) {
    rect(x, y, w, h, fill, 0, std::string(extra));
  }
  void circle(double cx, double cy, double r, const std::string& fill, const std::string& extra = "") {
    body_ << "<circle cx=\"" << num(cx) << "\" cy=\"" << num(cy) << "\" r=\"" << num(r) << "\"";
    finish(fill, extra);
  }
  void ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
               const std::string& extra = "") {
    body_ << "<ellipse cx=\"" << num(cx) << "\" cy=\"" << num(cy) << "\" rx=\"" << num(rx) << "\" ry=\""
          << num(ry) << "\"";
    finish(fill, extra);
  }
  void path(const Path& d, const std::string& fill, const std::string& extra = "") {
    if (d.empty()) return;
    body_ << "<path d=\"" << d.str() << "\"";
    finish(fill, extra);
  }
  void line(double x1, double y1, double x2, double y2, const std::string& colour, double width,
            const std::string& extra = "") {
    body_ << "<line x1=\"" << num(x1) << "\" y1=\"" << num(y1) << "\" x2=\"" << num(x2) << "\" y2=\""
          << num(y2) << "\" " << stroke(colour, width, extra) << "/>\n";
  }
  // Written as an unfilled path, so the area between the points stays clear. An empty list writes
  // nothing.
  void polyline(const std::vector<Pt>& points, const std::string& colour, double width,
                const std::string& extra = "") {
    Path d;
    for (size_t i = 0; i < points.size(); ++i) {
      if (i == 0) {
        d.M(points[i]);
      } else {
        d.L(points[i]);
      }
    }
    path(d, "none", stroke(colour, width, extra));
  }
  // Opens a group whose attributes apply to what is drawn until the matching end. Groups nest, and
  // str does not close any left open, so calls must pair up; translate opens one too.
  void begin(const std::string& attributes) { body_ << "<g " << attributes << ">\n"; }
  void translate(double x, double y) { begin("transform=\"translate(" + num(x) + " " + num(y) + ")\""); }
  void end() { body_ << "</g>\n"; }
  void raw(const std::string& s) { body_ << s; }

  // Definitions are placed before the body, so a gradient made halfway through the drawing is
  // still declared before its use. Nothing is consumed, and drawing may go on afterwards.
  std::string str() const {
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(width_) << "\" height=\""
        << num(height_) << "\" viewBox=\"0 0 " << num(width_) << " " << num(height_) << "\">\n";
    std::string defs = defs_.str();
    if (!defs.empty()) out << "<defs>\n" << defs << "</defs>\n";
    out << body_.str() << "</svg>\n";
    return out.str();
  }

  void save(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode stops Windows from turning line ends into two characters, which would make the
    // files differ between platforms.
    std::ofstream out(file, std::ios::binary);
    out << str();
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }

 private:
  // Numbers start at g1 in each document, so ids are unique within one but repeat between two.
  std::string nextId() { return "g" + std::to_string(++ids_); }
  void putStops(const std::vector<Stop>& stops) {
    for (const Stop& s : stops) {
      defs_ << "<stop offset=\"" << num2(s.offset) << "\" stop-color=\"" << s.colour << "\"";
      if (s.opacity < 1.0) defs_ << " stop-opacity=\"" << num2(s.opacity) << "\"";
      defs_ << "/>";
    }
  }
  // Must come last for a shape, as it writes the fill and the extra attributes and then closes the
  // tag.
  void finish(const std::string& fill, const std::string& extra) {
    body_ << " fill=\"" << fill << "\"";
    if (!extra.empty()) body_ << " " << extra;
    body_ << "/>\n";
  }

  double width_, height_;
  int ids_ = 0;
  std::ostringstream defs_;
  std::ostringstream body_;
};

}  // namespace art
