#pragma once
// The eighteen tweaks: one record each, one state probe and one click routine for all of them.
// Nothing here knows about windows: the main form passes captions in and takes captions out.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "registry/Registry.h"

struct TTweak;  // defined in Tweaks.cpp / the records' own header

// The records in probe order (the order FormCreate probes them).
const TTweak* const* ProbeOrder();
std::size_t TweakCount();

// The record of the tweak that the button of this name drives ("pages", "votts", ...).
const TTweak& FindTweak(const char* button);
const char* TweakButton(const TTweak& tweak);

// The shared registry variable: the registry object of the probe or click that is running, or none.
extern std::unique_ptr<TRegistry> reg;

// State probe: returns the caption that the button should show, given the one it shows now.
// A failure calls showMessage with the tweak's probe error message and returns `caption`.
std::wstring ProbeTweak(const TTweak& tweak, const std::wstring& caption,
                        const std::function<void(const std::wstring&)>& showMessage);

// Click: performs the action that `caption` names. Registry errors propagate (ERegistryException).
void ClickTweak(const TTweak& tweak, const std::wstring& caption);
