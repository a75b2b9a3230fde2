#pragma once
// The eighteen tweaks: one record each, one state probe and one click routine for all of them.
// Nothing here knows about windows: the main form passes captions in and takes captions out.
#include <windows.h>

#include <stddef.h>

#include <type_traits>

#include "registry/Registry.h"

// Which of a tweak's two captions a probe outcome shows.
enum class TSide { Primary, Alternate };

// How the probe learns a tweak's state.
enum class TProbeKind {
    Dword,     // ReadInteger, decided on the low-order byte (1 or 0)
    String,    // ReadString, compared as a whole with two texts
    Presence,  // never read: only whether the value exists counts
};

enum class TActionKind { Write, WriteIfPresent, DeleteIfPresent, CreateIfMissing };

// A value a tweak stores or compares: a number for DWORD tweaks, a text for the others.
struct TValue {
    DWORD number;
    const char* text;
};

// One entry of a probe map: the stored value and the caption it shows.
struct TMapEntry {
    TValue value;
    TSide caption;
};

struct TAction {
    TActionKind kind;
    TValue target;  // unused by DeleteIfPresent
};

// The fixed data of one tweak.
struct TTweak {
    const char* button;     // "pages", ...: the button and, with "Click", its handler
    HKEY root;              // HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER
    const char* path;       // under the root, exactly as the registry is given it
    bool probeCreatesKey;   // key opening at probe: create if missing, or existing only
    const char* valueName;  // as a click writes it
    const char* probeName;  // as the probe asks for it (the registry ignores letter case)
    TProbeKind probe;       // DWORD tweaks are REG_DWORD values, the others REG_SZ
    const wchar_t* primary;
    const wchar_t* alternate;
    TMapEntry map[2];       // DWORD: byte 1 and byte 0; string: two texts; presence: [0] only
    TSide missing;          // the caption when the value does not exist
    TAction onPrimary;
    TAction onAlternate;
    const wchar_t* probeError;  // "Ошибка загрузки значения <label>!"

    const wchar_t* Caption(TSide side) const
    {
        return side == TSide::Primary ? primary : alternate;
    }
};

// The records in probe order (the order FormCreate probes them).
const TTweak* const* ProbeOrder();
size_t TweakCount();

// The record of the tweak that the button of this name drives ("pages", "votts", ...), or
// nullptr when no tweak has that button.
const TTweak* FindTweak(const char* button);
const char* TweakButton(const TTweak& tweak);

// The shared registry variable: the registry object of the probe or click that is running, or
// none. The probe or click that made it deletes it when it ends.
extern TRegistry* reg;

// What the probe calls with a message to show: any function or lambda that takes the text,
// borrowed for the time of the call.
class TShowMessage {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TShowMessage>>>
    TShowMessage(F&& show) noexcept
        : callee_(const_cast<void*>(static_cast<const void*>(&show))), call_([](void* callee, const wchar_t* text) {
              (*static_cast<std::remove_reference_t<F>*>(callee))(text);
          })
    {
    }
    void operator()(const wchar_t* text) const { call_(callee_, text); }

private:
    void* callee_;
    void (*call_)(void* callee, const wchar_t* text);
};

// State probe: returns the caption that the button should show, given the one it shows now
// (which it returns itself when that stays). A failure calls showMessage with the tweak's probe
// error message and returns `caption`.
const wchar_t* ProbeTweak(const TTweak& tweak, const wchar_t* caption, TShowMessage showMessage);

// Click: performs the action that `caption` names. Returns the registry error that stopped it.
ERegistryException ClickTweak(const TTweak& tweak, const wchar_t* caption);
