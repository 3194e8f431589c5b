#pragma once

// Explore: new voices from old ones, live on the module. The Explore menu
// randomises, mutates and merges the edited voice; the explore panel morphs
// it toward another voice (a slider) or among four (a square pad), and
// breeds candidates with the hill-climber (Evolve). Locks keep sections,
// elements and the common part as they are. The other voices come from the
// bank, or from the library: "From Library…" in a voice list asks for one,
// and it stays in every list for the session.
//
// A result reaches the panel and the module as an undo does: the bytes go
// into the edited voice, the panel is set from it through the controls' own
// handlers, and the edit ending at the last changed byte goes out (the
// whole voice where the element switch changed). Each action is one step
// of the edit history, a morph drag too; the shell makes them steps through
// the hooks below. Every result keeps the rules of good_voice.h.
//
// The random source is seeded; the status bar shows the seed each action
// used, and the same seed, voice and locks make the same voice again.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "editor/voice_panel.h"
#include "explore/evolution.h"
#include "explore/parameters.h"
#include "library/librarian.h"
#include "library/library_picker.h"
#include "midi/midi_link.h"
#include "voice/bank.h"
#include "voice/session.h"
#include "voice/voice_image.h"

namespace velto {

// A point on a square pad, each axis 0 to 1; moving it raises Change.
class PadControl : public Observed {
public:
    double x() const { return x_; }
    double y() const { return y_; }
    void moveTo(double x, double y);  // held within the square
    std::function<void()> onChange;

private:
    double x_ = 0, y_ = 0;
};

class Explore {
public:
    static constexpr int Corners = 3;  // pad corners besides the edited voice

    Explore(MidiLink& midi, Session& session, VoiceImage& voice, const Bank& bank, VoicePanel& panel, Dialogs& dialogs,
            Label& status, Librarian& librarian);
    Explore(const Explore&) = delete;
    Explore& operator=(const Explore&) = delete;

    // Explore menu.
    MenuItem menu{"E&xplore"};
    MenuItem randomiseItem{"Randomise"};
    MenuItem mutateItem;  // "Mutate 20 %", at the strength set
    MenuItem mergeItem{"Merge With..."};
    MenuItem morphItem{"Morph"};
    MenuItem evolveItem{"Evolve"};
    MenuItem seedItem{"Set Seed..."};
    MenuItem locksMenu{"Locks"};
    std::array<MenuItem, explore::LockCount> lockItems;  // checked while closed
    MenuItem separator{"-"}, locksSeparator{"-"};

    // The explore panel over the front panel.
    Panel frame{0, 4410, 11715, 3780, false};
    Button closeButton{"X"};
    KnobControl strength{1, 100, 20};  // STRENGTH, % of mutation
    KnobControl weight{0, 100, 50};    // WEIGHT, % from the other voice in a merge
    Label seedReadout;
    // MERGE: the voice to merge with.
    ListControl mergeVoice;
    Button mergeButton{"MERGE"};
    // MORPH: the slider toward one voice, the pad among four.
    ListControl morphTarget;
    ScrollBar morphSlider{0, 100, 0};             // % of the way to morphTarget
    std::array<ListControl, Corners> padCorners;  // top right, bottom left, bottom right
    PadControl pad;
    // EVOLVE: parents besides the edited voice, the grid, its buttons.
    std::array<ListControl, explore::Evolution::MostParents> parents;     // entry 0 is "none"
    std::array<Button, explore::Evolution::Candidates> candidateButtons;  // click: audition
    std::array<CheckBox, explore::Evolution::Candidates> likeBoxes;
    Button nextButton{"NEXT"}, keepButton{"KEEP"}, backButton{"BACK"};
    Label generationReadout{"-"};
    Label playingReadout{"EDITED"};  // what the module plays: the edited voice or a candidate
    // Asks for a voice of the library when a list's "From Library…" is chosen.
    LibraryPicker libraryPicker;

    // Hooks the shell sets: a change run as one step of the edit history, and
    // a gesture (a morph drag) whose steps make one.
    std::function<void(const void* source, const std::string& name, const std::function<void()>& change)> asStep;
    std::function<void(const void* source, const std::string& name)> onGestureBegin;
    std::function<void(const void* source)> onGestureEnd;
    // Raised when the locks change, so they can be kept.
    std::function<void()> onLocksChanged;

    void randomise();
    void mutate();
    void merge();
    void showPanel();
    void closePanel();
    void setSeed(std::uint64_t seed);
    // Set Seed...: asks for the seed of the next action.
    void askSeed();
    std::uint64_t seed() const { return seed_; }

    const explore::Locks& locks() const { return locks_; }
    void setLocks(const explore::Locks& locks);
    void toggleLock(explore::Lock lock);
    // The closed locks as text ("FILTER,LFO"), and back; unknown names are skipped.
    static std::string locksText(const explore::Locks& locks);
    static explore::Locks locksFromText(const std::string& text);

    // A drag of the slider or the pad: what it changes between is one step.
    void beginMorphGesture();
    void endMorphGesture();

    void evolve();  // a first generation
    void audition(int index);
    void nextGeneration();
    void keep();
    void back();
    // The module plays the voice the panel shows again; the shell calls it
    // after every other change of the voice, so an edit is never heard over a candidate.
    void endAudition();
    const explore::Evolution& evolution() const { return evolution_; }
    int auditioned() const { return auditioned_; }

private:
    using Make = std::function<std::optional<Bytes>(const Bytes& edited, explore::RandomSource& random)>;
    // Makes a voice from the edited one with the next seed and shows it, as one step.
    void act(const std::string& name, const Make& make);
    void runAsStep(const void* source, const std::string& name, const std::function<void()>& change);
    // The edited voice becomes `result`, on the panel and the module.
    void show(Bytes result);
    double strengthShare() const { return strength.value() / 100.0; }
    void showStrength();
    void showLocks();
    // The voice lists: MERGE WITH, MORPH TO, the pad's corners, the parents.
    static constexpr int VoiceLists = 2 + Corners + explore::Evolution::MostParents;
    static constexpr int MergeList = 0, MorphList = 1, FirstCorner = 2, FirstParent = FirstCorner + Corners;
    ListControl& voiceList(int list);
    struct NamedVoice {
        Bytes image;
        std::string name;
    };
    // What an entry of a voice list stands for, as the lists were last filled:
    // "none" (the parents' first), a bank slot, a library voice, "From Library…".
    struct VoiceChoice {
        enum class From { None, Bank, Library, Opener } from = From::None;
        int index = 0;  // the slot, or the library voice
        bool operator==(const VoiceChoice&) const = default;
    };
    VoiceChoice choiceAt(int list, int entry) const;
    int entryOf(int list, VoiceChoice choice) const;
    // The voice a list has chosen; nullopt for none.
    std::optional<NamedVoice> chosenVoice(int list);
    void fillVoiceLists();
    void voiceChosen(int list);
    void chooseFromLibrary(int list);
    void takeLibraryVoice(int list, VoiceId id, const Bytes& image, const std::string& name);
    void morphTo(const std::function<Bytes(const Bytes& origin)>& make);
    void restartMorph();
    void showGeneration();
    void say(const std::string& text) { status_.setCaption(text); }

    MidiLink& midi_;
    Session& session_;
    VoiceImage& voice_;
    const Bank& bank_;
    VoicePanel& panel_;
    Dialogs& dialogs_;
    Label& status_;
    std::vector<std::pair<VoiceId, NamedVoice>> libraryVoices_;  // chosen this session, in the lists after the bank
    bool listedBank_ = false;                                    // whether the lists were last filled with the bank
    std::array<int, VoiceLists> lastChosen_;                     // each list's entry before "From Library…"
    bool fillingLists_ = false;
    explore::Locks locks_;
    std::uint64_t seed_;
    Bytes morphOrigin_;  // the edited voice when the morph began
    Bytes morphShown_;   // what the morph last made it
    explore::Evolution evolution_;
    int auditioned_ = -1;  // the candidate the module plays, -1 for the edited voice
};

}  // namespace velto
