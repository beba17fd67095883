/*
 * Packs a Replay into a compact byte format and back, and moves those bytes to and from disk.
 * encodeReplay builds the payload with a Writer, then wraps it in magic, version, length and
 * checksum; decodeReplay checks that wrapping first, then reads the same fields in the same order
 * with a Reader. Frames become records that fold idle stretches together, ghost poses become
 * rounded differences. The Reader keeps its first fault, so a bad file ends as an error text, not
 * as a half-filled Replay. saveReplay and loadReplay add the file handling around the two.
 */
#include "game/replay/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace rr {

namespace {

constexpr char kMagic[4] = {'R', 'R', 'R', 'P'};
// decodeReplay accepts this version alone, so a change to the order, width or meaning of what is
// written needs a new number here; otherwise old files would be read by the wrong layout.
constexpr uint8_t kVersion = 2;
constexpr size_t kPreamble = 4 + 1 + 8;  // magic, version, payload length
constexpr size_t kChecksumSize = 8;
// A run longer than this (about 46 hours at 60 frames a second) is not a run but damage.
constexpr uint64_t kMaxFrames = 10'000'000;
constexpr float kPositionUnit = 0.001f;  // ghost positions in millimetres
// A rotation part of 1 is stored as 32767 and -1 as -32767.
constexpr float kRotationUnit = 32767.0f;

// Frame records: a new frame time, a run of frames that changed nothing, a frame with changes.
enum Record : uint8_t { kDelta = 0, kIdle = 1, kChanges = 2 };

// The product wraps at 64 bits, which unsigned arithmetic defines. The result is stored in the
// files, so changing either constant would make replays already saved fail their checksum.
uint64_t fnv1a(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

class Writer {
public:
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    // Lowest byte first by shifting, so the file does not depend on the byte order of the machine
    // that wrote it. f32 does the same with four bytes.
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02, and a value below 128 takes one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. A plain cast of -1 would take ten bytes.
    void svarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void f32(float v) {
        const uint32_t b = std::bit_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(b >> (8 * i)));
    }
    void f64(double v) { u64(std::bit_cast<uint64_t>(v)); }
    void text(const std::string& s) {
        varint(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// Reads the payload; the first fault stops it and is kept in `error`.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    std::string error;
    bool ok() const { return error.empty(); }
    size_t left() const { return size_ - pos_; }
    // Later faults are mostly consequences of the first, so they do not replace it.
    void fail(const std::string& what) {
        if (error.empty()) error = what;
    }
    // After a fault this refuses each further read, and the readers then return 0 or an empty
    // string without moving on. Callers can therefore read a row of fields and test ok() once
    // afterwards.
    bool need(size_t n, const char* what) {
        if (ok() && left() >= n) return true;
        fail(std::string("is malformed: it ends inside ") + what);
        return false;
    }
    uint8_t u8(const char* what) { return need(1, what) ? data_[pos_++] : 0; }
    uint64_t u64(const char* what) {
        if (!need(8, what)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(data_[pos_++]) << (8 * i);
        return v;
    }
    // A 64-bit value needs at most ten bytes, so the loop gives up when the tenth still says more
    // follow. The ok() test matters: at the end of the data u8 returns 0, which would otherwise
    // pass for a last byte.
    uint64_t varint(const char* what) {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = u8(what);
            if (!ok()) return 0;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        fail(std::string("is malformed: an overlong number in ") + what);
        return 0;
    }
    // Undoes Writer::svarint: the lowest bit is the sign, so 3 gives 1 ^ -1 = -2 and 4 gives 2 ^ 0
    // = 2.
    int64_t svarint(const char* what) {
        const uint64_t v = varint(what);
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    int32_t i32(const char* what) { return static_cast<int32_t>(svarint(what)); }
    // A count of items each at least `itemSize` bytes long, checked against what is left.
    uint64_t count(const char* what, size_t itemSize, uint64_t limit) {
        // Dividing what is left avoids the overflow that n * itemSize could have. With 100 bytes
        // left and items of 4, a count of 26 is refused before a caller reserves memory for it. An
        // itemSize of 0 leaves only `limit` as the bound.
        const uint64_t n = varint(what);
        if (ok() && (n > limit || (itemSize > 0 && n > left() / itemSize)))
            fail(std::string("is malformed: ") + what + " counts " + std::to_string(n) + ", more than the file holds");
        return ok() ? n : 0;
    }
    float f32(const char* what) {
        if (!need(4, what)) return 0;
        uint32_t b = 0;
        for (int i = 0; i < 4; ++i) b |= static_cast<uint32_t>(data_[pos_++]) << (8 * i);
        return std::bit_cast<float>(b);
    }
    double f64(const char* what) { return std::bit_cast<double>(u64(what)); }
    std::string text(const char* what) {
        // The limit is taken before the length itself is read, so it is the item size of 1 that
        // holds the length to the bytes after it. That makes the unchecked copy below stay inside
        // the data.
        const uint64_t n = count(what, 1, left());
        if (!ok()) return {};
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The kind takes the low seven bits of the first byte and `held` the top one. A pointer move adds
// two floats and a pad axis one; for other kinds `value` is not stored and comes back as its
// default. The shortest event is thus two bytes, the item size readFrames counts with.
void writeEvent(Writer& w, const InputEvent& e) {
    w.u8(static_cast<uint8_t>(static_cast<uint8_t>(e.kind) | (e.held ? 0x80 : 0)));
    w.u8(e.index);
    if (e.kind == InputEvent::Kind::PointerMove) {
        w.f32(e.value.x);
        w.f32(e.value.y);
    } else if (e.kind == InputEvent::Kind::PadAxis) {
        w.f32(e.value.x);
    }
}

InputEvent readEvent(Reader& r) {
    InputEvent e;
    const uint8_t head = r.u8("an input change");
    const uint8_t kind = head & 0x7f;
    // PadButton is the highest kind accepted, so a kind numbered after it must also be let through
    // here, or files holding it will be refused.
    if (r.ok() && kind > static_cast<uint8_t>(InputEvent::Kind::PadButton))
        r.fail("is malformed: an input change of unknown kind " + std::to_string(kind));
    e.kind = static_cast<InputEvent::Kind>(kind);
    e.held = (head & 0x80) != 0;
    e.index = r.u8("an input change");
    if (e.kind == InputEvent::Kind::PointerMove) {
        e.value.x = r.f32("a pointer position");
        e.value.y = r.f32("a pointer position");
    } else if (e.kind == InputEvent::Kind::PadAxis) {
        e.value.x = r.f32("a pad axis");
    }
    return e;
}

PointerAnchor readAnchor(Reader& r) {
    PointerAnchor a;
    a.target = r.text("a pointer anchor");
    a.min.x = r.f32("a pointer anchor");
    a.min.y = r.f32("a pointer anchor");
    a.size.x = r.f32("a pointer anchor");
    a.size.y = r.f32("a pointer anchor");
    // Asked as a negated "all is well" because a NaN fails every comparison: it makes the inner
    // test false and so is refused, where a test for size <= 0 would let it pass.
    if (r.ok() && !(a.size.x > 0 && a.size.y > 0 && std::isfinite(a.size.x) && std::isfinite(a.size.y) &&
                    std::isfinite(a.min.x) && std::isfinite(a.min.y)))
        r.fail("is malformed: a pointer anchor with no area");
    return a;
}

void writeEvents(Writer& w, const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) writeEvent(w, e);
}

// `n` must come from Reader::count, which has already held it to the bytes left; the reserve
// relies on that.
void readEvents(Reader& r, std::vector<InputEvent>& out, uint64_t n) {
    out.reserve(n);
    for (uint64_t i = 0; i < n && r.ok(); ++i) out.push_back(readEvent(r));
}

// The frame time is left out on purpose: writeFrames compares it separately, as a run of idle
// frames must also share one time.
bool idle(const ReplayFrame& f) { return f.early.empty() && f.late.empty() && f.calls.empty() && !f.anchor; }

// Each pass writes a time record if the time changed, then either one idle run or one frame with
// changes. A hundred idle frames of equal time followed by a key press in a frame of that time
// become three records: the time, a run of 100, the changes.
void writeFrames(Writer& w, const std::vector<ReplayFrame>& frames) {
    w.varint(frames.size());
    uint32_t delta = 0;  // the bits of the frame time in force; 0 until the first record
    // Needed for a first frame whose time is 0: its bits equal the starting `delta`, so without
    // this flag no time record would be written and readFrames would refuse the file.
    bool haveDelta = false;
    for (size_t i = 0; i < frames.size();) {
        // Compared and stored as bits, so the time read back is exactly the one recorded, with no
        // rounding to make a replay step differently.
        const uint32_t bits = std::bit_cast<uint32_t>(frames[i].delta);
        if (!haveDelta || bits != delta) {
            // As the change of its bits: a window's frame times differ a little each frame.
            w.u8(kDelta);
            w.svarint(static_cast<int64_t>(bits) - static_cast<int64_t>(delta));
            delta = bits;
            haveDelta = true;
        }
        if (idle(frames[i])) {
            // Frame i itself passes both tests, so the run is at least 1 and the outer loop moves
            // on. The run stops where the time changes, since a new time record must come first.
            size_t j = i;
            while (j < frames.size() && idle(frames[j]) && std::bit_cast<uint32_t>(frames[j].delta) == delta) ++j;
            w.u8(kIdle);
            w.varint(j - i);
            i = j;
            continue;
        }
        const ReplayFrame& f = frames[i];
        // The four counts stand together ahead of their lists, and the reader takes them in this
        // order.
        w.u8(kChanges);
        w.varint(f.early.size());
        w.varint(f.late.size());
        w.varint(f.calls.size());
        w.varint(f.anchor ? 1 : 0);
        writeEvents(w, f.early);
        writeEvents(w, f.late);
        for (const ReplayCall& c : f.calls) {
            w.u8(static_cast<uint8_t>(c.op));
            w.svarint(c.arg);
        }
        if (f.anchor) {
            w.text(f.anchor->target);
            w.f32(f.anchor->min.x);
            w.f32(f.anchor->min.y);
            w.f32(f.anchor->size.x);
            w.f32(f.anchor->size.y);
        }
        ++i;
    }
}

void readFrames(Reader& r, std::vector<ReplayFrame>& frames) {
    // No item size can bound this count, because one short idle record may stand for millions of
    // frames; kMaxFrames alone limits the memory reserved.
    const uint64_t n = r.count("the frame count", 0, kMaxFrames);
    frames.reserve(n);
    float delta = 0;
    int64_t bits = 0;
    bool haveDelta = false;
    while (r.ok() && frames.size() < n) {
        const uint8_t record = r.u8("the frames");
        if (!r.ok()) break;
        if (record == kDelta) {
            const int64_t change = r.svarint("a frame time");
            // `bits` stays within 0 and UINT32_MAX, so both bounds can be worked out without
            // overflow, while adding an unchecked change first could overflow. From bits of 100, a
            // change of -101 is refused.
            if (r.ok() && (change < -bits || change > int64_t{UINT32_MAX} - bits)) {
                r.fail("is malformed: a frame time that is not a time");
                break;
            }
            bits += change;
            delta = std::bit_cast<float>(static_cast<uint32_t>(bits));
            haveDelta = true;
            // Bits in range can still spell a NaN, an infinity or a negative number. The fault is
            // noticed by the loop condition after `continue`.
            if (r.ok() && !(std::isfinite(delta) && delta >= 0)) r.fail("is malformed: a frame time that is not a time");
            continue;
        }
        if (!haveDelta) {
            r.fail("is malformed: frames before any frame time");
            break;
        }
        if (record == kIdle) {
            const uint64_t run = r.varint("a run of frames");
            // The loop runs only while frames.size() < n, so the subtraction cannot wrap. With 90
            // of 100 frames read, a run may be 1 to 10.
            if (r.ok() && (run == 0 || run > n - frames.size())) r.fail("is malformed: a run of frames past the frame count");
            if (r.ok()) frames.resize(frames.size() + run, ReplayFrame{delta, {}, {}, {}, {}});
            continue;
        }
        if (record != kChanges) {
            r.fail("is malformed: an unknown frame record " + std::to_string(record));
            break;
        }
        ReplayFrame f;
        f.delta = delta;
        // The item sizes are the fewest bytes each can take: 2 for an event's head and index, 2
        // for a call's kind and a one-byte argument, 17 for an anchor with an empty target (one
        // length byte and four floats).
        const uint64_t early = r.count("a frame's early changes", 2, UINT32_MAX);
        const uint64_t late = r.count("a frame's late changes", 2, UINT32_MAX);
        const uint64_t calls = r.count("a frame's calls", 2, UINT32_MAX);
        const uint64_t anchors = r.count("a frame's pointer anchors", 17, 1);
        readEvents(r, f.early, early);
        readEvents(r, f.late, late);
        for (uint64_t i = 0; i < calls && r.ok(); ++i) {
            const uint8_t op = r.u8("a call");
            if (r.ok() && op > static_cast<uint8_t>(ReplayCall::Op::ApplicationPause))
                r.fail("is malformed: a call of unknown kind " + std::to_string(op));
            f.calls.push_back({static_cast<ReplayCall::Op>(op), r.i32("a call's argument")});
        }
        if (anchors == 1) f.anchor = readAnchor(r);
        frames.push_back(std::move(f));
    }
}

// Rounds to the nearest whole unit: 1.2346 m in millimetres gives 1235.
int64_t quantise(float v, float unit) { return std::llround(static_cast<double>(v) / unit); }

void writeGhost(Writer& w, const std::vector<GhostSample>& ghost) {
    w.varint(ghost.size());
    int64_t last[3] = {0, 0, 0};
    for (const GhostSample& g : ghost) {
        for (int a = 0; a < 3; ++a) {
            const int64_t q = quantise(g.position[a], kPositionUnit);
            // The difference is between rounded positions, not a rounded difference, so errors do
            // not add up along the ride. Positions 1.2341 and 1.2349 are stored as 1234 and then
            // 1.
            w.svarint(q - last[a]);
            last[a] = q;
        }
        const float parts[4] = {g.rotation.w, g.rotation.x, g.rotation.y, g.rotation.z};
        // Clamped because a part of a unit quaternion can come out slightly beyond 1 through float
        // error.
        for (float p : parts) w.svarint(quantise(std::clamp(p, -1.0f, 1.0f), 1.0f / kRotationUnit));
    }
}

void readGhost(Reader& r, std::vector<GhostSample>& ghost) {
    // A pose has seven numbers of at least one byte each.
    const uint64_t n = r.count("the ghost pose count", 7, kMaxFrames);
    ghost.reserve(n);
    int64_t last[3] = {0, 0, 0};
    for (uint64_t i = 0; i < n && r.ok(); ++i) {
        GhostSample g;
        for (int a = 0; a < 3; ++a) {
            last[a] += r.svarint("a ghost pose");
            g.position[a] = static_cast<float>(static_cast<double>(last[a]) * kPositionUnit);
        }
        float parts[4];
        for (float& p : parts) p = static_cast<float>(r.svarint("a ghost pose")) / kRotationUnit;
        // Rounding leaves the four parts slightly off unit length, hence the normalising; a result
        // that is not finite becomes no rotation.
        g.rotation = glm::normalize(Quat(parts[0], parts[1], parts[2], parts[3]));
        if (!std::isfinite(g.rotation.w)) g.rotation = Quat(1, 0, 0, 0);
        ghost.push_back(g);
    }
}

} // namespace

// The order of these calls is the file format, and decodeReplay must mirror it call for call,
// signed with signed and fixed width with fixed width. A field added here needs its read at the
// same place there.
std::vector<uint8_t> encodeReplay(const Replay& replay) {
    Writer body;
    body.svarint(replay.buildIndex);
    body.svarint(replay.mode);
    body.svarint(replay.bike);
    body.varint(replay.seed);
    body.u64(replay.contentHash);
    body.u64(replay.bikeHash);
    body.f32(replay.screen.x);
    body.f32(replay.screen.y);
    body.u8(replay.developerKeys ? 1 : 0);
    body.f64(replay.start.time);
    body.f64(replay.start.fixedTime);
    body.f64(replay.start.unscaledTime);
    body.svarint(replay.start.frameCount);
    body.text(replay.start.random);
    body.svarint(replay.clearFrame);
    body.f64(replay.clearTime);
    body.u64(replay.stateHash);
    body.varint(replay.splits.size());
    for (float s : replay.splits) body.f32(s);
    writeFrames(body, replay.frames);
    writeGhost(body, replay.ghost);

    // The payload is built on its own first because its length goes in front of it. The checksum
    // is worked out before its own bytes are appended and covers the preamble as well as the
    // payload.
    Writer out;
    out.bytes.insert(out.bytes.end(), std::begin(kMagic), std::end(kMagic));
    out.u8(kVersion);
    out.u64(body.bytes.size());
    out.bytes.insert(out.bytes.end(), body.bytes.begin(), body.bytes.end());
    out.u64(fnv1a(out.bytes.data(), out.bytes.size()));
    return out.bytes;
}

// Goes from the outside in, so that the error names the real cause: the magic, the version, the
// length, the checksum, then the fields. A file of another version is reported as such before its
// length is believed.
std::optional<Replay> decodeReplay(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = bytes.empty() ? "is empty" : "is not a replay file (it does not begin with \"RRRP\")";
        return std::nullopt;
    }
    if (bytes.size() < kPreamble) {
        error = "is truncated: it ends inside its header";
        return std::nullopt;
    }
    if (bytes[4] != kVersion) {
        error = "has format version " + std::to_string(bytes[4]) + "; this game reads version " + std::to_string(kVersion);
        return std::nullopt;
    }
    Reader pre(bytes.data() + 5, 8);
    const uint64_t length = pre.u64("the length");
    const uint64_t whole = bytes.size();
    // A file shorter than 21 bytes wraps the subtraction to a huge number, which the last test
    // catches. A payload of 100 bytes needs a file of exactly 121.
    if (length > whole || whole - kPreamble - kChecksumSize < length || whole < kPreamble + kChecksumSize) {
        error = "is truncated: " + std::to_string(whole) + " bytes where its header promises " +
                std::to_string(length + kPreamble + kChecksumSize);
        return std::nullopt;
    }
    if (whole > length + kPreamble + kChecksumSize) {
        error = "is malformed: " + std::to_string(whole - length - kPreamble - kChecksumSize) + " bytes after its end";
        return std::nullopt;
    }
    Reader sum(bytes.data() + kPreamble + length, kChecksumSize);
    if (sum.u64("the checksum") != fnv1a(bytes.data(), kPreamble + length)) {
        error = "is corrupt: its checksum does not match its contents";
        return std::nullopt;
    }
    Reader r(bytes.data() + kPreamble, length);
    Replay replay;
    replay.buildIndex = r.i32("the header");
    replay.mode = r.i32("the header");
    replay.bike = r.i32("the header");
    replay.seed = static_cast<uint32_t>(r.varint("the header"));
    replay.contentHash = r.u64("the header");
    replay.bikeHash = r.u64("the header");
    replay.screen.x = r.f32("the header");
    replay.screen.y = r.f32("the header");
    // Written so that a NaN is refused too. A size of 0 is accepted.
    if (r.ok() && !(replay.screen.x >= 0 && replay.screen.y >= 0 && replay.screen.x < 1e6f && replay.screen.y < 1e6f))
        r.fail("is malformed: a screen size that is not a size");
    const uint8_t flags = r.u8("the header");
    if (r.ok() && flags > 1) r.fail("is malformed: unknown flags " + std::to_string(flags));
    replay.developerKeys = flags == 1;
    replay.start.time = r.f64("the start");
    replay.start.fixedTime = r.f64("the start");
    replay.start.unscaledTime = r.f64("the start");
    replay.start.frameCount = r.svarint("the start");
    replay.start.random = r.text("the random state");
    replay.clearFrame = r.i32("the clear");
    replay.clearTime = r.f64("the clear");
    replay.stateHash = r.u64("the state hash");
    const uint64_t splits = r.count("the split count", 4, kMaxFrames);
    for (uint64_t i = 0; i < splits && r.ok(); ++i) replay.splits.push_back(r.f32("a split"));
    readFrames(r, replay.frames);
    readGhost(r, replay.ghost);
    // Leftover bytes mean that the fields were not read as they were written, so they count as a
    // fault.
    if (r.ok() && r.left() > 0) r.fail("is malformed: " + std::to_string(r.left()) + " bytes after the ghost poses");
    // Frames count from 1 and 0 means not cleared, so a clear in the last frame equals the frame
    // count. The negative test comes first because the cast would turn -1 into a huge number.
    if (r.ok() && (replay.clearFrame < 0 || static_cast<size_t>(replay.clearFrame) > replay.frames.size()))
        r.fail("is malformed: its clear frame " + std::to_string(replay.clearFrame) + " lies outside its " +
               std::to_string(replay.frames.size()) + " frames");
    if (!r.ok()) {
        error = r.error;
        return std::nullopt;
    }
    return replay;
}

bool saveReplay(const Replay& replay, const std::string& path, std::string& error) {
    const std::vector<uint8_t> bytes = encodeReplay(replay);
    std::error_code ec;
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // A failure here is not reported on its own; the open below then fails and gives the reason.
    std::filesystem::create_directories(folder, ec);
    // Written whole beside the target under a name of this process's own, on the disk, then
    // renamed over it: a crash or a kill at any point leaves the old file or the new one.
    static std::atomic<unsigned> serial{0};
    // The process id keeps two processes apart and the counter keeps apart saves within one, also
    // from several threads.
    const std::string temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".part";
    // `why` is already a copy of the error text when this runs, so the unlink cannot change the
    // reason reported.
    auto fail = [&](const std::string& why) {
        error = "cannot write the replay " + path + ": " + why;
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    // A write may take fewer bytes than it was given, so it goes on from `at`. An interruption by
    // a signal is tried again.
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Copied before the close, which may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return fail(why);
        }
        at += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) return fail(std::strerror(errno));
    // Comes after the flush: renamed earlier, the target could name a file whose contents had not
    // reached the disk when the power failed.
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno));
    // The rename itself on the disk too.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<Replay> loadReplay(const std::string& path, std::string& error) {
    std::error_code ec;
    // Asked first because opening a folder for reading can succeed, with the failure showing only
    // at the first read. A missing path gives false here and is reported by the fopen below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "replay " + path + " cannot be read: it is a folder";
        return std::nullopt;
    }
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        error = "replay " + path + " cannot be read: no such file or no permission";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error; only this tells a whole file
    // from one cut short.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        error = "replay " + path + " cannot be read: " + std::strerror(errno);
        return std::nullopt;
    }
    std::string what;
    auto replay = decodeReplay(bytes, what);
    // The texts from decodeReplay begin with a verb so that they finish this sentence: "replay
    // a.rep is empty".
    if (!replay) error = "replay " + path + " " + what;
    return replay;
}

} // namespace rr
