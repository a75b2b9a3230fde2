/*
 * Looks up controls and tweaks by name in the fixed tables and translates between button captions
 * and registry values. StoredFor gives the value a probe would read as a caption, CaptionFor goes
 * the other way, and AfterClick predicts what a click leaves behind. StoreCaptions and
 * RemoveAllTweakValues write those values for every tweak through WriteValue. A name or caption
 * the tables lack fails the test.
 */
#include "karvel_data.h"

#include <doctest/doctest.h>

#include <cstdlib>
#include <cstring>

#include "driver.h"

namespace e2e {

int ControlId(const char* name)
{
    const auto& rows = Controls();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!std::strcmp(rows[i].name, name)) return int(i) + 100;
    FAIL("no control named " << name);
    return 0;
}

const TweakRow& Tweak(const char* button)
{
    for (const TweakRow& t : Tweaks())
        if (!std::strcmp(t.button, button)) return t;
    FAIL("no tweak named " << button);
    return Tweaks().front();
}

std::vector<const char*> TweakButtonsOnForm()
{
    std::vector<const char*> out;
    for (const ControlRow& c : Controls())
        if (c.parent) out.push_back(c.name);
    return out;
}

namespace {

Value Target(const TweakRow& t, const char* target)
{
    // Dword tweaks parse the target with atoi ("1" gives 1); String and Presence tweaks keep it as
    // text.
    return t.probe == Probe::Dword ? Dword(DWORD(std::atoi(target))) : Sz(target);
}

// A null on either side never matches, so null table entries match no caption.
bool Same(const wchar_t* a, const wchar_t* b) { return a && b && !std::wcscmp(a, b); }

}  // namespace

Value StoredFor(const TweakRow& t, const wchar_t* caption)
{
    // A presence probe cares only whether the value exists; any stored text reads as `forOne`.
    if (t.probe == Probe::Presence) return Same(caption, t.forOne) ? Sz("yes") : Missing();
    if (Same(caption, t.forOne)) return Target(t, t.text1);
    if (Same(caption, t.forZero)) return Target(t, t.text0);
    FAIL("no stored value of " << t.button << " gives that caption");
    return Missing();
}

const wchar_t* CaptionFor(const TweakRow& t, const Value& v)
{
    if (!v.exists) return t.missing;
    if (t.probe == Probe::Presence) return t.forOne;
    if (v == Target(t, t.text1)) return t.forOne;
    if (v == Target(t, t.text0)) return t.forZero;
    FAIL("the table gives no caption for " << t.button << " holding " << Describe(v));
    return nullptr;
}

Value AfterClick(const TweakRow& t, const wchar_t* caption, const Value& before)
{
    const Action* a = Same(caption, t.primary)     ? &t.onPrimary
                      : Same(caption, t.alternate) ? &t.onAlternate
                                                   : nullptr;
    // A caption that is neither primary nor alternate leaves the value as it was.
    if (!a) return before;
    switch (a->kind) {
    case Act::Write: return Target(t, a->target);
    // For watss's alternate caption with no value stored, nothing is written and the value stays
    // missing.
    case Act::WriteIfPresent: return before.exists ? Target(t, a->target) : before;
    case Act::DeleteIfPresent: return Missing();
    case Act::CreateIfMissing: return before.exists ? before : Target(t, a->target);
    }
    return before;
}

void StoreCaptions(bool alternate)
{
    for (const TweakRow& t : Tweaks())
        WriteValue(t.root, t.path, t.value, StoredFor(t, alternate ? t.alternate : t.primary));
}

void RemoveAllTweakValues()
{
    for (const TweakRow& t : Tweaks()) WriteValue(t.root, t.path, t.value, Missing());
}

}  // namespace e2e
