/*
 * Turns menu, knob and pad events into new voices for the panel and the module. act and morphTo
 * call a maker function inside runAsStep and hand its result to show, which stores it as the
 * edited voice, refreshes the panel and sends the change. Evolve runs beside that path: audition
 * sends a candidate to the module alone, and keep brings it in through show. The actions share the
 * seed, the locks and the auditioned index, and all but keep end an audition before they make a
 * voice. The voice lists supply the other voices, with choiceAt and entryOf translating between
 * entries and what they stand for.
 */
#include "explore/explore.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "explore/breeding.h"
#include "controls/number_text.h"
#include "explore/good_voice.h"
#include "voice/address_map.h"
#include "voice/voice_dump.h"

namespace velto {

using namespace explore;

namespace {

constexpr const char* NoVoice = "none";
constexpr const char* NoAudibleVoice = "No audible voice can be made with these locks: open a lock and try again";
constexpr const char* FromLibrary = "From Library\u2026";
constexpr const char* NoBank =
    "Load a bank, or choose \"From Library\u2026\" in a voice list: merge and morph take their voices from them";

// The next seed after one: a step of splitmix64, kept to 32 bits so it reads and types easily.
std::uint64_t followingSeed(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The mask keeps the result within the range askSeed accepts, so a seed read from the status
    // bar can be typed back.
    return (z ^ (z >> 31)) & 0xFFFFFFFFull;
}

}  // namespace

void PadControl::moveTo(double x, double y) {
    x = std::clamp(x, 0.0, 1.0);
    y = std::clamp(y, 0.0, 1.0);
    // Compared after clamping, so a drag that goes on outside the square, say from x 1.1 to 1.3,
    // raises nothing while the point stays at the edge.
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    notify();
    if (onChange) onChange();
}

Explore::Explore(MidiLink& midi, Session& session, VoiceImage& voice, const Bank& bank, VoicePanel& panel,
                 Dialogs& dialogs, Label& status, Librarian& librarian)
    : libraryPicker(librarian),
      midi_(midi),
      session_(session),
      voice_(voice),
      bank_(bank),
      panel_(panel),
      dialogs_(dialogs),
      status_(status),
      seed_(std::random_device{}() & 0xFFFFFFFFull) {
    std::vector<MenuItem*> lockEntries;
    for (Lock lock : AllLocks) {
        MenuItem& item = lockItems[std::size_t(lock)];
        item.setCaption(std::string(lockName(lock)));
        item.onClick = [this, lock] { toggleLock(lock); };
        lockEntries.push_back(&item);
    }
    locksMenu.setItems(lockEntries);
    menu.setItems({&randomiseItem, &mutateItem, &mergeItem, &separator, &morphItem, &evolveItem, &locksSeparator,
                   &locksMenu, &seedItem});
    randomiseItem.onClick = [this] { randomise(); };
    mutateItem.onClick = [this] { mutate(); };
    mergeItem.onClick = [this] { showPanel(); };
    morphItem.onClick = [this] { showPanel(); };
    evolveItem.onClick = [this] { evolve(); };
    seedItem.onClick = [this] { askSeed(); };
    closeButton.onClick = [this] { closePanel(); };
    mergeButton.onClick = [this] { merge(); };
    strength.onChange = [this] { showStrength(); };
    // Until the lists are first filled, -1 stands for no entry.
    lastChosen_.fill(-1);
    for (int list = 0; list < VoiceLists; ++list) voiceList(list).onClick = [this, list] { voiceChosen(list); };
    morphSlider.onChange = [this] {
        const std::optional<NamedVoice> other = chosenVoice(MorphList);
        if (!other) return;
        const double position = morphSlider.value() / 100.0;
        morphTo([&](const Bytes& origin) { return morph(origin, other->image, locks_, position); });
    };
    // The pad needs a voice in all three corner lists; with one of them empty, moving the point
    // changes nothing. The fourth corner, top left, is the morph's origin.
    pad.onChange = [this] {
        std::array<Bytes, Corners> others;
        for (int i = 0; i < Corners; ++i) {
            std::optional<NamedVoice> corner = chosenVoice(FirstCorner + i);
            if (!corner) return;
            others[std::size_t(i)] = std::move(corner->image);
        }
        morphTo([&](const Bytes& origin) {
            return morph({&origin, &others[0], &others[1], &others[2]}, locks_, pad.x(), pad.y());
        });
    };
    for (int i = 0; i < Evolution::Candidates; ++i) {
        candidateButtons[std::size_t(i)].setCaption(std::to_string(i + 1));
        candidateButtons[std::size_t(i)].onClick = [this, i] { audition(i); };
        // setLiked writes into the last generation, which does not exist before the first Evolve,
        // hence the check.
        likeBoxes[std::size_t(i)].onClick = [this, i] {
            if (evolution_.started()) evolution_.setLiked(i, likeBoxes[std::size_t(i)].checked());
        };
    }
    nextButton.onClick = [this] { nextGeneration(); };
    keepButton.onClick = [this] { keep(); };
    backButton.onClick = [this] { back(); };
    showStrength();
    showLocks();
    setSeed(seed_);
}

// ---- running an action

void Explore::runAsStep(const void* source, const std::string& name, const std::function<void()>& change) {
    // With no asStep hook set, the change still runs, only without a step of the history.
    if (asStep) asStep(source, name, change);
    else change();
}

void Explore::act(const std::string& name, const Make& make) {
    endAudition();
    runAsStep(this, name, [&] {
        // Inside the step: COMPARE is released by now, so this is the edited voice.
        const std::uint64_t used = seed_;
        RandomSource random(used);
        std::optional<Bytes> made = make(voice_.currentVoice, random);
        // The seed moves on even when no voice could be made, so trying again draws differently.
        setSeed(followingSeed(used));
        if (!made) {
            say(NoAudibleVoice);
            return;
        }
        show(std::move(*made));
        say(name + ", seed " + std::to_string(used));
    });
}

void Explore::show(Bytes result) {
    // Sealed before the comparison, so the bytes compared, stored and sent are the same ones.
    sealChecksum(result, session_.programNumber);
    const Bytes before = voice_.currentVoice;
    voice_.currentVoice = std::move(result);
    const Bytes& after = voice_.currentVoice;
    int last = -1;
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) last = int(i);
    // last is the highest index that differs, or -1 when the shared length is equal. If the
    // lengths match too, nothing changed, and neither the panel nor the module is touched.
    if (last < 0 && before.size() == after.size()) return;
    panel_.onElementSelected(panel_.elementSelect.selected());
    const int elementSwitch = boundAddress(Binding::ElementSwitch);
    // The lengths are compared first, so the two at() calls are reached only when both voices are
    // equally long.
    if (before.size() != after.size() || before.at(std::size_t(elementSwitch)) != after.at(std::size_t(elementSwitch)))
        panel_.selectElementSwitchFromVoice();  // sends the whole voice
    else sendVoiceEdit(midi_, after, session_.programNumber, last);
}

void Explore::randomise() {
    // The same locks go to the draw and to makeGood, so the correction afterwards is bound by them
    // as well. An empty result is what act reports as no audible voice.
    act("Randomise", [this](const Bytes& edited, RandomSource& random) {
        return makeGood(explore::randomise(edited, locks_, random), locks_);
    });
}

void Explore::mutate() {
    act("Mutate", [this](const Bytes& edited, RandomSource& random) {
        return makeGood(explore::mutate(edited, locks_, strengthShare(), random), locks_);
    });
}

void Explore::merge() {
    const std::optional<NamedVoice> other = chosenVoice(MergeList);
    if (!other) {
        say(NoBank);
        return;
    }
    act("Merge With " + other->name, [this, &other](const Bytes& edited, RandomSource& random) {
        return makeGood(explore::merge(edited, other->image, locks_, weight.value() / 100.0, random), locks_);
    });
}

// ---- the panel and its settings

void Explore::showPanel() {
    // Refilled at each opening, since a bank may have been loaded after the last fill.
    fillVoiceLists();
    frame.setVisible(true);
    if (!session_.bankLoaded) say(NoBank);
}

void Explore::closePanel() {
    // A hidden panel must not leave the module playing a candidate.
    endAudition();
    frame.setVisible(false);
}

void Explore::setSeed(std::uint64_t seed) {
    seed_ = seed;
    seedReadout.setCaption(std::to_string(seed));
}

void Explore::askSeed() {
    const std::string text = dialogs_.askText(
        "The seed of the next explore action, a whole number from 0 to 4294967295:", "Set Seed", std::to_string(seed_));
    if (text.empty()) return;  // cancelled
    const std::string digits = trimmed(text);
    // Ten digits at most keep stoll from overflowing. 4294967296 has ten, so it passes here and is
    // refused by the range check below.
    const bool whole = !digits.empty() && digits.size() <= 10 &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::optional<long long> seed = whole ? std::optional(std::stoll(digits)) : std::nullopt;
    if (!seed || *seed > 0xFFFFFFFFll) {
        dialogs_.showMessage("\"" + text + "\" is not a seed: type a whole number from 0 to 4294967295.", "Set Seed",
                             Dialogs::Icon::Exclamation);
        return;
    }
    setSeed(std::uint64_t(*seed));
    say("The next explore action uses seed " + std::to_string(*seed));
}

void Explore::showStrength() { mutateItem.setCaption("Mutate " + std::to_string(strength.value()) + " %"); }

// Unlike toggleLock, this does not raise onLocksChanged, so a caller putting back stored locks
// does not set off another store.
void Explore::setLocks(const Locks& locks) {
    locks_ = locks;
    showLocks();
}

void Explore::toggleLock(Lock lock) {
    locks_.set(lock, !locks_.closed(lock));
    showLocks();
    if (onLocksChanged) onLocksChanged();
}

void Explore::showLocks() {
    for (Lock lock : AllLocks) lockItems[std::size_t(lock)].setChecked(locks_.closed(lock));
}

std::string Explore::locksText(const Locks& locks) {
    std::string text;
    for (Lock lock : AllLocks)
        if (locks.closed(lock)) text += (text.empty() ? "" : ",") + std::string(lockName(lock));
    return text;
}

// Names must match exactly, spaces included: in "FILTER, LFO" the second name starts with a space
// and is skipped.
Locks Explore::locksFromText(const std::string& text) {
    Locks locks;
    std::istringstream names(text);
    for (std::string name; std::getline(names, name, ',');)
        for (Lock lock : AllLocks)
            if (lockName(lock) == name) locks.set(lock, true);
    return locks;
}

// ---- the voice lists

ListControl& Explore::voiceList(int list) {
    // List numbers run merge 0, morph 1, corners 2 to 4, parents 5 to 7: list 4 is padCorners[2]
    // and list 5 is parents[0].
    if (list == MergeList) return mergeVoice;
    if (list == MorphList) return morphTarget;
    if (list < FirstParent) return padCorners.at(std::size_t(list - FirstCorner));
    return parents.at(std::size_t(list - FirstParent));
}

// Strips the parts of a list from the front: "none", then the bank, then the library voices, with
// the opener last. With no bank listed and two library voices, entry 3 of a parent list becomes 2,
// which equals the library count and so is the opener. It goes by listedBank_ and not by the
// session, because the entries were laid out at the last fill.
Explore::VoiceChoice Explore::choiceAt(int list, int entry) const {
    using From = VoiceChoice::From;
    if (entry < 0) return {};
    if (list >= FirstParent && entry == 0) return {};  // "none"
    if (list >= FirstParent) --entry;
    if (listedBank_ && entry < int(BankVoices)) return {From::Bank, entry};
    if (listedBank_) entry -= int(BankVoices);
    if (entry < int(libraryVoices_.size())) return {From::Library, entry};
    return entry == int(libraryVoices_.size()) ? VoiceChoice{From::Opener, 0} : VoiceChoice{};
}

// The inverse of choiceAt for the present layout, except that the opener gives -1. A bank choice
// gives -1 when the bank is not listed, as does an empty choice in a list without "none";
// fillVoiceLists then falls back to entry 0.
int Explore::entryOf(int list, VoiceChoice choice) const {
    using From = VoiceChoice::From;
    const int first = list >= FirstParent ? 1 : 0, bank = listedBank_ ? int(BankVoices) : 0;
    switch (choice.from) {
        case From::None: return first == 1 ? 0 : -1;
        case From::Bank: return listedBank_ ? first + choice.index : -1;
        case From::Library: return first + bank + choice.index;
        case From::Opener: break;
    }
    return -1;
}

std::optional<Explore::NamedVoice> Explore::chosenVoice(int list) {
    const VoiceChoice choice = choiceAt(list, voiceList(list).selected());
    // The bank may have gone since the lists were filled, so a bank entry counts only while the
    // session still has one loaded.
    if (choice.from == VoiceChoice::From::Bank && session_.bankLoaded)
        return NamedVoice{bank_.slotImage(choice.index), bank_.voiceNames.at(std::size_t(choice.index))};
    if (choice.from == VoiceChoice::From::Library) return libraryVoices_.at(std::size_t(choice.index)).second;
    return std::nullopt;
}

// Each list keeps what it had chosen, by what it stands for; refilling is no choice.
void Explore::fillVoiceLists() {
    // Read before listedBank_ changes, while the entries still have their old meaning. Without a
    // bank, entry 0 of a corner list is the first library voice; once the bank is listed, the same
    // voice stands at entry BankVoices.
    std::array<VoiceChoice, VoiceLists> before;
    for (int list = 0; list < VoiceLists; ++list)
        before[std::size_t(list)] = choiceAt(list, voiceList(list).selected());
    listedBank_ = session_.bankLoaded;
    // While this is set, voiceChosen returns at once, so selecting an entry here neither opens the
    // picker nor restarts the morph.
    fillingLists_ = true;
    for (int list = 0; list < VoiceLists; ++list) {
        ListControl& shown = voiceList(list);
        shown.clear();
        if (list >= FirstParent) shown.addItem(NoVoice);
        if (listedBank_)
            for (std::size_t slot = 0; slot < BankVoices; ++slot)
                shown.addItem(std::to_string(slot + 1) + " " + bank_.voiceNames[slot]);
        for (const auto& [id, voice] : libraryVoices_) shown.addItem("Library: " + voice.name);
        shown.addItem(FromLibrary);
        // In a list holding nothing but the opener the entry stays -1, so no voice is chosen. In a
        // parent list the fallback entry 0 is "none".
        int entry = entryOf(list, before[std::size_t(list)]);
        if (entry < 0 && int(shown.items().size()) > 1) entry = 0;  // the first voice, never "From Library…"
        shown.select(entry);
        lastChosen_[std::size_t(list)] = entry;
    }
    fillingLists_ = false;
}

void Explore::voiceChosen(int list) {
    if (fillingLists_) return;
    ListControl& shown = voiceList(list);
    if (choiceAt(list, shown.selected()).from == VoiceChoice::From::Opener) {
        // The list keeps its voice until the library gives another.
        fillingLists_ = true;
        shown.select(lastChosen_[std::size_t(list)]);
        fillingLists_ = false;
        chooseFromLibrary(list);
        return;
    }
    lastChosen_[std::size_t(list)] = shown.selected();
    // Only the morph target and the pad's corners shape a morph; a new merge voice or parent
    // leaves the running one alone.
    if (list >= MorphList && list < FirstParent) restartMorph();
}

// purposes is indexed by list number, so its order must follow voiceList: index 2 is the first
// corner and index 5 the first parent.
void Explore::chooseFromLibrary(int list) {
    // What each list's voice is for.
    static constexpr std::array<const char*, VoiceLists> purposes{
        "to merge with",           "to morph toward",     "for corner B of the pad", "for corner C of the pad",
        "for corner D of the pad", "as the first parent", "as the second parent",    "as the third parent"};
    libraryPicker.ask(std::string("Choose a voice of the library ") + purposes.at(std::size_t(list)) + ".",
                      [this, list](VoiceId id, const Bytes& image, const std::string& name) {
                          takeLibraryVoice(list, id, image, name);
                      });
}

void Explore::takeLibraryVoice(int list, VoiceId id, const Bytes& image, const std::string& name) {
    auto known = std::find_if(libraryVoices_.begin(), libraryVoices_.end(),
                              [id](const auto& voice) { return voice.first == id; });
    // A voice already known by its id is not added twice, and keeps the image and name it had when
    // first chosen.
    if (known == libraryVoices_.end()) {
        libraryVoices_.push_back({id, {image, name}});
        // push_back may have moved the elements, so the iterator is taken again.
        known = std::prev(libraryVoices_.end());
        // The new voice has an entry to select only once the lists are refilled.
        fillVoiceLists();
    }
    voiceList(list).select(entryOf(list, {VoiceChoice::From::Library, int(known - libraryVoices_.begin())}));
}

// ---- morph

void Explore::restartMorph() {
    // An empty origin tells morphTo to start from the edited voice as it is then.
    morphOrigin_.clear();
    morphShown_.clear();
}

void Explore::beginMorphGesture() {
    // The slider and the pad share the pad's address as their source, the same one morphTo gives
    // its steps.
    if (onGestureBegin) onGestureBegin(&pad, "Morph");
}

void Explore::endMorphGesture() {
    if (onGestureEnd) onGestureEnd(&pad);
}

// Each move is computed from the origin and not from the last result, so moves do not pile up.
// From 0 toward 100, the slider at 25 and then at 50 gives 25 and then 50; starting the second
// move from the first result would give 63.
void Explore::morphTo(const std::function<Bytes(const Bytes& origin)>& make) {
    endAudition();
    runAsStep(&pad, "Morph", [&] {
        // A voice changed since the morph last showed it starts a new morph from where it is.
        if (morphOrigin_.empty() || voice_.currentVoice != morphShown_) morphOrigin_ = voice_.currentVoice;
        if (auto made = makeGood(make(morphOrigin_), locks_)) {
            show(std::move(*made));
            // Read back from the edited voice because show has sealed its checksum. Keeping the
            // unsealed bytes could make the next move look like an outside edit and start a new
            // morph.
            morphShown_ = voice_.currentVoice;
        } else {
            say(NoAudibleVoice);
        }
    });
}

// ---- evolve

void Explore::evolve() {
    showPanel();
    std::vector<Bytes> chosen;
    // A parent list on "none" adds nothing; with all three on "none" the children come from the
    // edited voice alone.
    for (int parent = FirstParent; parent < VoiceLists; ++parent)
        if (std::optional<NamedVoice> voice = chosenVoice(parent)) chosen.push_back(std::move(voice->image));
    // Ended before breeding, because the auditioned index refers to the generation about to be
    // replaced.
    endAudition();
    const std::uint64_t used = seed_;
    RandomSource random(used);
    const bool bred = evolution_.begin(voice_.currentVoice, chosen, locks_, strengthShare(), random);
    setSeed(followingSeed(used));
    if (!bred) {
        say(NoAudibleVoice);
        return;
    }
    showGeneration();
    say("Evolve, seed " + std::to_string(used) + ": click a candidate to hear it, tick the ones you like, then NEXT");
}

void Explore::audition(int index) {
    if (!evolution_.started()) return;
    auditioned_ = index;
    // A copy, so sealing does not alter the stored candidate. The edited voice is left alone: the
    // candidate is heard but not yet part of the panel or the history.
    Bytes candidate = evolution_.candidate(index);
    sealChecksum(candidate, session_.programNumber);
    sendVoice(midi_, candidate, session_.programNumber);
    showGeneration();
    say("Candidate " + std::to_string(index + 1) + " plays on the module; KEEP makes it the edited voice");
}

void Explore::endAudition() {
    // With no candidate playing this sends nothing, so callers need not check first.
    if (auditioned_ < 0) return;
    auditioned_ = -1;
    sendVoice(midi_, voice_.currentVoice, session_.programNumber);  // the module again as the panel
    showGeneration();
}

void Explore::nextGeneration() {
    if (!evolution_.started()) return;
    endAudition();
    const std::uint64_t used = seed_;
    RandomSource random(used);
    // Children keep the edited voice's locked parameters and name, whatever the candidates hold.
    if (!evolution_.next(voice_.currentVoice, locks_, strengthShare(), random)) {
        say("Tick the candidates you like first: NEXT breeds from them");
        return;
    }
    // Reached only after a success: a refused NEXT leaves the seed as shown, whereas evolve moves
    // it on either way.
    setSeed(followingSeed(used));
    showGeneration();
    say("Generation " + std::to_string(evolution_.generation()) + ", seed " + std::to_string(used));
}

void Explore::keep() {
    if (auditioned_ < 0) {
        say("Click a candidate first: KEEP makes the one you hear the edited voice");
        return;
    }
    // The index is cleared by hand here, as endAudition would send the old edited voice to the
    // module. Once it is -1, an endAudition called during the step does nothing.
    const int index = auditioned_;
    auditioned_ = -1;  // the module plays it already; the step sends what differs
    runAsStep(this, "Evolve Keep", [&] {
        Bytes kept = evolution_.candidate(index);
        // Locks closed since it was bred still hold: those parameters stay the edited voice's.
        RandomSource unused(0);  // a whole-weight merge draws nothing that matters
        // The edited voice comes first, so the result takes its name, length and held parameters
        // from it and the rest from the candidate.
        kept = explore::merge(voice_.currentVoice, kept, locks_, 1.0, unused);
        show(std::move(kept));
    });
    showGeneration();
    say("Candidate " + std::to_string(index + 1) + " is the edited voice");
}

void Explore::back() {
    endAudition();
    // The generation left behind is dropped with its ticks, and the seed is not wound back.
    if (!evolution_.back()) {
        say("This is the first generation");
        return;
    }
    showGeneration();
}

// Rebuilds the readouts and boxes from evolution_ and auditioned_, so it must run after either
// changes. The started() checks cover the time before the first generation, when there are no
// ticks to read.
void Explore::showGeneration() {
    generationReadout.setCaption(evolution_.started() ? std::to_string(evolution_.generation()) : "-");
    playingReadout.setCaption(auditioned_ < 0 ? "EDITED" : "CANDIDATE " + std::to_string(auditioned_ + 1));
    // Following the generation: the boxes' own handler only copies their state back.
    for (int i = 0; i < Evolution::Candidates; ++i)
        likeBoxes[std::size_t(i)].setChecked(evolution_.started() && evolution_.liked(i));
}

}  // namespace velto
