/*
 * Replays a recorded run one disk operation at a time and, at each stopping point, builds the disk
 * contents a power cut could leave there. ForEachCrashState runs a Replay, whose loop alternates
 * Apply, which updates file bytes and the durability of name changes, with Emit, which hands
 * states to the visitor. Emit crosses each choice of surviving name changes with the choices of
 * surviving data for the files those names reach. Apply has to see every operation in recorded
 * order, even where nothing is emitted, because later states build on the bytes and names
 * collected so far.
 */
#include "crash_states.h"

#include <algorithm>
#include <random>
#include <set>
#include <string_view>

namespace {

constexpr size_t kBlock = 4096;

// Passing an earlier result as h continues that hash over further text. The loop takes unsigned
// chars so that bytes above 127 are not sign-extended before the xor.
std::uint64_t Hash(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

SharedBytes Shared(std::string text) {
  return std::make_shared<const DiskBytes>(std::move(text));
}

// A write past the end first fills the gap with zeros: 4 bytes at offset 20 of a 10-byte file give
// 24 bytes, with 10 to 19 zero. Inside the file it overwrites in place and leaves the rest.
void Write(std::string& content, const DiskOperation& op) {
  if (content.size() < op.offset + op.bytes.size())
    content.resize(size_t(op.offset + op.bytes.size()), '\0');
  content.replace(size_t(op.offset), op.bytes.size(), op.bytes);
}

void ApplyName(std::map<std::string, int>& names, const DiskOperation& op) {
  // Removes the name only while it still points at the file of the operation, so a path that
  // another file holds stays.
  auto drop = [&](const std::string& path) {
    auto named = names.find(path);
    if (named != names.end() && named->second == op.file) names.erase(named);
  };
  switch (op.kind) {
    case DiskOperation::Kind::kCreate:
    case DiskOperation::Kind::kLink:
      names[op.path] = op.file;
      break;
    case DiskOperation::Kind::kUnlink:
      drop(op.path);
      break;
    case DiskOperation::Kind::kRename:
      // Dropping the old name before setting the new one keeps the file reachable when both paths
      // are the same. The assignment also replaces whichever file held the target.
      drop(op.path);
      names[op.target] = op.file;
      break;
    default:
      break;
  }
}

// A file as the replay has it: what is durable, what was written since.
struct FileState {
  std::string current;
  SharedBytes durable;
  SharedBytes shared;          // current, shared; made when first asked for
  std::vector<size_t> writes;  // operation numbers of the writes since the last flush
};

// names_, durable_ and unflushed_ run in parallel, one entry per name change, and entries below
// settled_ are already folded into base_. The recording and the visitor are held by reference and
// must outlive the replay.
class Replay {
 public:
  Replay(const DiskRecording& recording, CrashModel model, const CrashSampling& sampling,
         const std::function<bool(const CrashState&)>& visit, size_t firstDone)
      : r_(recording),
        model_(model),
        sampling_(sampling),
        visit_(visit),
        firstDone_(firstDone),
        base_(recording.names) {
    // File numbers in the operations index files_, which never grows after this loop, so the
    // recording's initial list needs an entry for files created during the run too. The initial
    // bytes count as already flushed.
    for (const std::string& bytes : recording.initial) {
      FileState file;
      file.current = bytes;
      file.durable = Shared(bytes);
      files_.push_back(std::move(file));
    }
  }

  void Run() {
    // The state before the first operation is a stopping point as well, so n operations give n + 1
    // of them.
    if (!Emit(0)) return;
    for (size_t i = 0; i < r_.operations.size(); ++i) {
      Apply(i);
      if (!Emit(i + 1)) return;
    }
  }

 private:
  using Kind = DiskOperation::Kind;

  // Every name change so far durable.
  void Barrier() {
    for (size_t k = settled_; k < names_.size(); ++k) durable_[k] = true;
  }

  // Used by the weak model, where a later change can become durable first. If a file is created in
  // folder a and then linked into b, a flush of b alone makes the link durable and, through this
  // loop, the creation too.
  void MakeDurable(size_t k) {
    durable_[k] = true;
    // A file's history of names persists in order.
    for (size_t j = settled_; j < k; ++j)
      if (r_.operations[names_[j]].file == r_.operations[names_[k]].file) durable_[j] = true;
  }

  void Apply(size_t i) {
    const DiskOperation& op = r_.operations[i];
    // The change is listed before the barrier is raised, so a written-through rename makes itself
    // durable along with all earlier changes.
    if (op.ChangesNames()) {
      names_.push_back(i);
      durable_.push_back(false);
      std::set<std::string> folders = {FolderOfHostPath(op.path)};
      if (op.kind == Kind::kRename) folders.insert(FolderOfHostPath(op.target));
      unflushed_.push_back(folders);
      if (model_ == CrashModel::kWindows && op.kind == Kind::kRename && op.writeThrough) Barrier();
    }
    switch (op.kind) {
      case Kind::kWrite: {
        FileState& file = files_[size_t(op.file)];
        Write(file.current, op);
        // The cached copy no longer matches the bytes. States already handed out keep the old
        // object through their own pointers.
        file.shared.reset();
        file.writes.push_back(i);
        break;
      }
      case Kind::kFileFlush: {
        FileState& file = files_[size_t(op.file)];
        file.durable = Now(op.file);
        // Write numbers count from the last flush, so the versions of a block start again from the
        // bytes just made durable.
        file.writes.clear();
        if (model_ == CrashModel::kWindows) Barrier();
        break;
      }
      case Kind::kFolderFlush:
        if (model_ == CrashModel::kOrderedMetadata) Barrier();
        // A change becomes durable with the flush that removes the last folder it waits for. A
        // rename from a to b needs both flushed, in either order. The flushed path must be spelled
        // as FolderOfHostPath returns it, or nothing is erased.
        if (model_ == CrashModel::kWeakPosix)
          for (size_t k = settled_; k < names_.size(); ++k)
            if (!durable_[k] && unflushed_[k].erase(op.path) && unflushed_[k].empty())
              MakeDurable(k);
        break;
      default:
        break;
    }
    // Folding stops at the first change that is not durable, because changes must be applied in
    // operation order. With flags true, false, true only the first is folded; the third stays
    // listed and Emit applies it as durable.
    while (settled_ < names_.size() && durable_[settled_]) {
      ApplyName(base_, r_.operations[names_[settled_]]);
      ++settled_;
    }
  }

  // Makes the shared copy once per run of writes, so states that keep the file whole share one
  // object and its hash.
  SharedBytes Now(int f) {
    FileState& file = files_[size_t(f)];
    if (!file.shared) file.shared = Shared(file.current);
    return file.shared;
  }

  // The ways to keep the name changes not yet durable: for each, which of them persist.
  std::vector<std::vector<bool>> NameChoices(std::mt19937_64& random, bool& sampled) {
    // Each choice is indexed from settled_, and in the weak model the range can include changes
    // that are already durable.
    size_t pending = names_.size() - settled_;
    std::vector<std::vector<bool>> choices;
    if (model_ != CrashModel::kWeakPosix) {
      // A point in their order: all before it persist.
      std::vector<size_t> cuts;
      for (size_t c = 0; c <= pending; ++c) cuts.push_back(c);
      if (cuts.size() > sampling_.nameChoices) {
        sampled = true;
        // Both ends stay out of the shuffle so that losing all and keeping all are still tried.
        // With 10 pending changes and a limit of 4, the result is cut 0, two random cuts from 1 to
        // 9, and cut 10.
        std::shuffle(cuts.begin() + 1, cuts.end() - 1, random);
        cuts.resize(sampling_.nameChoices - 1);
        cuts.push_back(pending);
      }
      for (size_t c : cuts) {
        std::vector<bool> kept(pending, false);
        std::fill(kept.begin(), kept.begin() + long(c), true);
        choices.push_back(std::move(kept));
      }
      return choices;
    }
    // Weak: for each file, how many of its changes persist, from its first on.
    std::map<int, std::vector<size_t>> chains;
    for (size_t k = settled_; k < names_.size(); ++k)
      if (!durable_[k]) chains[r_.operations[names_[k]].file].push_back(k - settled_);
    size_t count = 1;
    // Chains of 2 and 1 changes give 3 * 2 = 6 combinations. Capping at one above the limit after
    // each factor keeps the product from growing on while still showing that the limit is passed.
    for (const auto& [file, chain] : chains)
      count = std::min(count * (chain.size() + 1), sampling_.nameChoices + 1);
    auto choose = [&](const std::vector<size_t>& lengths) {
      // Starting from true leaves durable changes kept; only the tail of each file's chain is then
      // switched off.
      std::vector<bool> kept(pending, true);
      size_t c = 0;
      for (const auto& [file, chain] : chains) {
        for (size_t j = lengths[c]; j < chain.size(); ++j) kept[chain[j]] = false;
        ++c;
      }
      choices.push_back(std::move(kept));
    };
    std::vector<size_t> lengths(chains.size(), 0);
    if (count <= sampling_.nameChoices) {
      // Every combination, counted like the digits of a number.
      for (;;) {
        // For chains of 2 and 1 the lengths run (0,0), (1,0), (2,0), (0,1), (1,1), (2,1), and the
        // carry out of the last digit ends the loop. With no chains, one choice is made.
        choose(lengths);
        size_t c = 0;
        auto chain = chains.begin();
        for (; chain != chains.end(); ++chain, ++c) {
          if (++lengths[c] <= chain->second.size()) break;
          lengths[c] = 0;
        }
        if (chain == chains.end()) break;
      }
      return choices;
    }
    sampled = true;
    choose(lengths);  // none
    size_t c = 0;
    for (const auto& [file, chain] : chains) lengths[c++] = chain.size();
    choose(lengths);  // all
    while (choices.size() < sampling_.nameChoices) {
      c = 0;
      for (const auto& [file, chain] : chains)
        lengths[c++] = std::uniform_int_distribution<size_t>(0, chain.size())(random);
      choose(lengths);
    }
    return choices;
  }

  // The bytes of file f after its flushed bytes and the first j writes since.
  const std::string& Version(int f, size_t j) {
    // Versions are built on demand, each from the one before, and kept until Emit clears them. The
    // returned reference may dangle once a later call adds versions of the same file, so use it at
    // once.
    std::vector<std::string>& versions = versions_[f];
    FileState& file = files_[size_t(f)];
    if (versions.empty()) versions.push_back(file.durable->data);
    while (versions.size() <= j) {
      std::string next = versions.back();
      Write(next, r_.operations[file.writes[versions.size() - 1]]);
      versions.push_back(std::move(next));
    }
    return versions[j];
  }

  // How a state keeps a file's unflushed data: the length, and for every block written since
  // the flush the version it holds (0: the flushed one; j: after the j-th write since).
  struct Kept {
    bool fullLength = true;
    // The latest version does not affect the bytes; Assemble uses it to tell an older write from
    // the last one.
    std::map<size_t, std::pair<size_t, size_t>> blocks;  // block -> version kept, latest version
  };

  // Every way to keep a file's unflushed data.
  struct Space {
    int file = 0;
    bool twoLengths = false;
    std::vector<std::pair<size_t, std::vector<size_t>>> blocks;  // versions 0, then ascending

    size_t Size(size_t cap) const {
      size_t size = twoLengths ? 2 : 1;
      // A file with two lengths and one block holding versions 0, 1 and 3 has 2 * 3 = 6 ways,
      // unless the cap cuts in.
      for (const auto& [b, versions] : blocks) size = std::min(size * versions.size(), cap + 1);
      return size;
    }
    // Choice number index, counted like the digits of a number.
    Kept Numbered(size_t index) const {
      Kept kept;
      // The length is the lowest digit, when there is a choice of length. For two lengths and one
      // block with versions 0, 1 and 3, index 5 takes the current length (5 % 2 = 1), then version
      // 3 at position 5 / 2 = 2.
      kept.fullLength = !twoLengths || index % 2 == 1;
      if (twoLengths) index /= 2;
      for (const auto& [b, versions] : blocks) {
        kept.blocks[b] = {versions[index % versions.size()], versions.back()};
        index /= versions.size();
      }
      return kept;
    }
    // 0: all it has now; 1: only what was flushed; 2: its length now, its blocks as flushed.
    Kept Whole(int how) const {
      Kept kept;
      kept.fullLength = how != 1;
      for (const auto& [b, versions] : blocks)
        kept.blocks[b] = {how == 0 ? versions.back() : 0, versions.back()};
      return kept;
    }
    Kept Random(std::mt19937_64& random) const {
      return Numbered(std::uniform_int_distribution<size_t>(0, ~size_t(0))(random));
    }
  };

  Space SpaceOf(int f) {
    FileState& file = files_[size_t(f)];
    Space space;
    space.file = f;
    space.twoLengths = file.durable->data.size() != file.current.size();
    std::map<size_t, std::vector<size_t>> versions;
    for (size_t j = 0; j < file.writes.size(); ++j) {
      const DiskOperation& op = r_.operations[file.writes[j]];
      // A write is split at block boundaries, so parts of it can survive separately: 200 bytes at
      // offset 4000 end at 4200 and touch blocks 0 and 1.
      for (size_t b = size_t(op.offset / kBlock); b * kBlock < op.offset + op.bytes.size(); ++b) {
        std::vector<size_t>& v = versions[b];
        if (v.empty()) v.push_back(0);
        // Write j since the flush yields version j + 1, the numbering Version uses, with 0 left
        // for the flushed bytes.
        v.push_back(j + 1);
      }
    }
    space.blocks.assign(versions.begin(), versions.end());
    return space;
  }

  // The ways to keep the unflushed data of these files: all of them where they are few, else
  // all, none, the lengths without the blocks, and a random sample.
  std::vector<std::map<int, Kept>> DataChoices(const std::vector<Space>& spaces,
                                               std::mt19937_64& random, bool& sampled) {
    size_t cap = sampling_.dataChoices, count = 1;
    // With no unflushed files the product stays 1, and the single empty choice still lets Emit
    // produce a state.
    for (const Space& space : spaces) count = std::min(count * space.Size(cap), cap + 1);
    std::vector<std::map<int, Kept>> choices;
    if (count <= cap) {
      for (size_t index = 0; index < count; ++index) {
        std::map<int, Kept>& choice = choices.emplace_back();
        size_t rest = index;
        for (const Space& space : spaces) {
          size_t size = space.Size(cap);
          // Each file takes its own digit of the index. The sizes are exact here, since their
          // product is within the cap.
          choice[space.file] = space.Numbered(rest % size);
          rest /= size;
        }
      }
      return choices;
    }
    sampled = true;
    for (int how = 0; how < 3; ++how) {
      std::map<int, Kept>& choice = choices.emplace_back();
      for (const Space& space : spaces) choice[space.file] = space.Whole(how);
    }
    while (choices.size() < cap) {
      std::map<int, Kept>& choice = choices.emplace_back();
      for (const Space& space : spaces) choice[space.file] = space.Random(random);
    }
    return choices;
  }

  std::string Assemble(int f, const Kept& kept, std::string& loss) {
    FileState& file = files_[size_t(f)];
    const std::string& durable = file.durable->data;
    size_t length = kept.fullLength ? file.current.size() : durable.size();
    // Starts from the flushed bytes cut or zero-extended to the chosen length, so a gap that no
    // write touched reads as zeros.
    std::string out = durable;
    out.resize(length, '\0');
    bool allFlushed = true, earlier = false;
    for (const auto& [b, version] : kept.blocks) {
      auto [v, latest] = version;
      // When the shorter flushed length is kept, blocks wholly beyond it vanish, and the last
      // remaining block is clipped.
      if (b * kBlock >= length) continue;
      size_t end = std::min((b + 1) * kBlock, length);
      const std::string& source = v == 0 ? durable : Version(f, v);
      // The chosen version may be shorter than the final length; what it lacks reads as zeros.
      for (size_t at = b * kBlock; at < end; ++at) out[at] = at < source.size() ? source[at] : 0;
      allFlushed = allFlushed && v == 0;
      earlier = earlier || (v != 0 && v != latest);
    }
    // The loss is judged by the resulting bytes first, not by the choice: losing a write that
    // repeated the flushed bytes is no loss. The later branches go from the more specific
    // description to the general one.
    if (out == file.current)
      loss.clear();
    else if (out == durable)
      loss = "unflushed data lost";
    else if (earlier)
      loss = "an earlier version of a block";
    else if (allFlushed && kept.fullLength)
      loss = "blocks lost, the length kept";
    else
      loss = "some blocks lost";
    return out;
  }

  // False when the visitor asked to stop.
  bool Emit(size_t done) {
    if (done < firstDone_) return true;
    // Seeding from the operation count gives each stopping point the same sample whatever
    // firstDone is.
    std::mt19937_64 random(sampling_.seed * 1000003 + done);
    // Operations since the last call may have added writes or moved the flushed bytes, which would
    // leave cached versions stale.
    versions_.clear();
    bool sampled = false;
    for (const std::vector<bool>& kept : NameChoices(random, sampled)) {
      std::map<std::string, int> names = base_;
      bool lost = false, outOfOrder = false;
      std::vector<std::pair<size_t, bool>> pending;
      for (size_t k = settled_; k < names_.size(); ++k) {
        bool persists = durable_[k] || kept[k - settled_];
        if (!durable_[k]) pending.emplace_back(names_[k], persists);
        if (persists) ApplyName(names, r_.operations[names_[k]]);
        // Kept, lost, kept marks the state as out of order. A cut-off at one point never does,
        // since nothing after the cut persists.
        outOfOrder = outOfOrder || (persists && lost);
        lost = lost || !persists;
      }
      // Only files that still have a name matter, as the data of an unreachable file cannot show
      // in the state. The set lists a file with several links once, so its names share one
      // content.
      std::set<int> dirty;
      for (const auto& [path, f] : names)
        if (!files_[size_t(f)].writes.empty()) dirty.insert(f);
      std::vector<Space> spaces;
      for (int f : dirty) spaces.push_back(SpaceOf(f));
      bool dataSampled = false;
      for (const std::map<int, Kept>& choice : DataChoices(spaces, random, dataSampled)) {
        CrashState state;
        state.done = done;
        state.sampled = sampled || dataSampled;
        state.names = pending;
        if (lost) state.losses.push_back("a name change lost");
        if (outOfOrder) state.losses.push_back("name changes out of their order");
        std::map<int, SharedBytes> contents;
        for (int f : dirty) {
          std::string loss;
          std::string bytes = Assemble(f, choice.at(f), loss);
          // An empty loss means the bytes equal the current ones, so the cached copy is used and
          // nothing is hashed again.
          contents[f] = loss.empty() ? Now(f) : Shared(std::move(bytes));
          if (loss.empty()) continue;
          if (std::find(state.losses.begin(), state.losses.end(), loss) == state.losses.end())
            state.losses.push_back(loss);
          for (const auto& [path, g] : names)
            if (g == f) state.data.emplace_back(path, loss);
        }
        for (const auto& [path, f] : names) {
          auto made = contents.find(f);
          // A file without unflushed writes has equal current and flushed bytes, so Now is right
          // for it.
          state.files[path] = made != contents.end() ? made->second : Now(f);
        }
        if (!visit_(state)) return false;
      }
    }
    return true;
  }

  const DiskRecording& r_;
  CrashModel model_;
  CrashSampling sampling_;
  const std::function<bool(const CrashState&)>& visit_;
  size_t firstDone_;
  std::vector<FileState> files_;
  std::map<int, std::vector<std::string>> versions_;
  std::vector<size_t> names_;  // operation numbers of the name changes so far
  std::vector<bool> durable_;
  // Folders are erased from these sets only under the weak model.
  std::vector<std::set<std::string>> unflushed_;  // weak: folders each waits for
  size_t settled_ = 0;                            // name changes folded into base_
  std::map<std::string, int> base_;
};

}  // namespace

std::string NameOf(CrashModel model) {
  switch (model) {
    case CrashModel::kOrderedMetadata:
      return "ordered metadata";
    case CrashModel::kWeakPosix:
      return "weak POSIX";
    case CrashModel::kWindows:
      break;
  }
  return "Windows";
}

// The hash reads the member because text has been moved from. This depends on data being declared
// before hash in the class.
DiskBytes::DiskBytes(std::string text) : data(std::move(text)), hash(Hash(data)) {}

std::uint64_t CrashState::Fingerprint() const {
  std::uint64_t h = 1469598103934665603ull;
  // The map yields paths in sorted order, so the result does not depend on how the state was
  // built. File contents enter through their stored hashes.
  for (const auto& [path, bytes] : files) {
    h = Hash(path, h);
    h = (h ^ bytes->hash) * 1099511628211ull;
  }
  return h;
}

std::string CrashState::Describe(const DiskRecording& recording) const {
  std::string text = "power cut after operation " + std::to_string(done) + " of " +
                     std::to_string(recording.operations.size());
  // done is a count, so the last operation made has number done - 1, and at 0 there is none to
  // name.
  if (done > 0) text += " (" + recording.Describe(done - 1) + ")";
  for (const auto& [operation, persisted] : names)
    text +=
        std::string("\n    ") + (persisted ? "kept: " : "lost: ") + recording.Describe(operation);
  for (const auto& [path, loss] : data) text += "\n    " + recording.Shown(path) + ": " + loss;
  return text;
}

void ForEachCrashState(const DiskRecording& recording, CrashModel model,
                       const CrashSampling& sampling,
                       const std::function<bool(const CrashState&)>& visit, size_t firstDone) {
  // Operations before firstDone are still replayed, only not visited. A value equal to the number
  // of operations visits just the states after the last one, and a larger value visits none.
  Replay(recording, model, sampling, visit, firstDone).Run();
}
