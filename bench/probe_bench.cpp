// The state probe alone, in process: FormCreate's eighteen probes (ProbeTweak over ProbeOrder,
// through the registry object) against the same registry calls made directly, interleaved run
// by run. Prints the median time of one full probe for each and their ratio.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Tweaks.h"
#include "timing.h"

namespace {

// Every value exists, so that the probe reads each one (and shows no message).
void StoreEveryValue()
{
    // Creates each tweak's key if needed and writes only values whose probe name is absent, so
    // values already there stay as they are.
    const TTweak* const* order = ProbeOrder();
    for (std::size_t i = 0; i < TweakCount(); ++i) {
        const TTweak& t = *order[i];
        HKEY key;
        if (RegCreateKeyExA(t.root, t.path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            continue;
        // The check uses probeName and the write valueName; in every row they name the same value,
        // differing at most in letter case, which the registry ignores.
        if (RegQueryValueExA(key, t.probeName, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            if (t.probe == TProbeKind::Dword) {
                // The second map entry's number, so the stored value matches an entry: 0 for
                // pages, 1 for dekstop.
                DWORD v = t.map[1].value.number;
                RegSetValueExA(key, t.valueName, 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
            } else {
                // A Presence map holds no text, so it gets an empty string; String tweaks take
                // their first map text, such as "0" for watss, and the length includes the
                // terminator.
                const char* text = t.probe == TProbeKind::String ? t.map[0].value.text : "";
                RegSetValueExA(key, t.valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                               DWORD(std::strlen(text) + 1));
            }
        }
        RegCloseKey(key);
    }
}

// Messages the library probe asked to show; any nonzero count makes the ratio invalid.
int g_messages = 0;
// Each tweak's current caption, fed back into the next probe as the form would; it starts as the
// primary caption.
std::vector<std::wstring> g_captions;

// Times the library path: ProbeTweak per tweak in probe order, with a message callback that only
// counts.
void ProbeAll()
{
    const TTweak* const* order = ProbeOrder();
    for (std::size_t i = 0; i < TweakCount(); ++i)
        g_captions[i] = ProbeTweak(*order[i], g_captions[i].c_str(),
                                   [](const std::wstring&) { ++g_messages; });
}

// The same calls as the registry object makes, with nothing in between.
const wchar_t* DirectProbe(const TTweak& t, const wchar_t* caption)
{
    HKEY key = nullptr;
    // Creation or plain opening follows probeCreatesKey as in the probe; a failed open leaves no
    // key, and the value then counts as missing.
    LONG rc = t.probeCreatesKey
                  ? RegCreateKeyExA(t.root, t.path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_ALL_ACCESS, nullptr, &key, nullptr)
                  : RegOpenKeyExA(t.root, t.path, 0, KEY_ALL_ACCESS, &key);
    if (rc != ERROR_SUCCESS) key = nullptr;
    const wchar_t* out = caption;
    // A missing key or value gives the missing caption with no message, like ProbeTweak's
    // existence check.
    if (!key || RegQueryValueExA(key, t.probeName, nullptr, nullptr, nullptr, nullptr) !=
                    ERROR_SUCCESS) {
        out = t.Caption(t.missing);
    } else if (t.probe == TProbeKind::Dword) {
        DWORD type = 0, data = 0, size = sizeof data;
        // Only a four-byte REG_DWORD is accepted; anything else counts one message, the
        // counterpart of ProbeTweak's failure message.
        if (RegQueryValueExA(key, t.probeName, nullptr, &type, reinterpret_cast<BYTE*>(&data),
                             &size) == ERROR_SUCCESS && type == REG_DWORD && size == 4) {
            // Low byte only, as in ReadState: 257 matches 1; no match leaves the caption
            // unchanged.
            for (const TMapEntry& e : t.map)
                if (e.value.number == (data & 0xFF)) out = t.Caption(e.caption);
        } else {
            ++g_messages;
        }
    } else if (t.probe == TProbeKind::String) {
        DWORD type = 0, size = 0;
        char buffer[256] = {};
        // The first call only asks the size; the limit leaves at least one zeroed byte after the
        // data, so strcmp finds a terminator even if the stored text has none.
        if (RegQueryValueExA(key, t.probeName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            size > 0 && size < sizeof buffer) {
            DWORD got = size;
            RegQueryValueExA(key, t.probeName, nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                             &got);
            for (const TMapEntry& e : t.map)
                if (std::strcmp(buffer, e.value.text) == 0) out = t.Caption(e.caption);
        }
    } else {
        // Presence: the value exists, so map[0]'s caption is shown.
        out = t.Caption(t.map[0].caption);
    }
    if (key) RegCloseKey(key);
    return out;
}

// The direct path's captions, kept as pointers into the records' caption strings.
std::vector<const wchar_t*> g_direct;

void DirectAll()
{
    const TTweak* const* order = ProbeOrder();
    for (std::size_t i = 0; i < TweakCount(); ++i) g_direct[i] = DirectProbe(*order[i], g_direct[i]);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    StoreEveryValue();
    const TTweak* const* order = ProbeOrder();
    for (std::size_t i = 0; i < TweakCount(); ++i) {
        g_captions.push_back(order[i]->primary);
        g_direct.push_back(order[i]->primary);
    }
    for (int i = 0; i < 20; ++i) {  // warm-up: the registry's caches and the loader
        ProbeAll();
        DirectAll();
    }
    // Microseconds per full probe for each path; both are timed back to back in each run, so load
    // changes affect them alike.
    std::vector<double> karvel, direct;
    for (int i = 0; i < runs; ++i) {
        double t0 = Now();
        ProbeAll();
        double t1 = Now();
        DirectAll();
        double t2 = Now();
        karvel.push_back((t1 - t0) * 1e6);
        direct.push_back((t2 - t1) * 1e6);
    }
    // Compares the final run's captions as text, a wstring against a wchar_t pointer, not as
    // pointers.
    int differ = 0;
    for (std::size_t i = 0; i < TweakCount(); ++i) differ += g_captions[i] != g_direct[i];
    const double k = Median(karvel), d = Median(direct);
    std::printf("probe: %d full probes of %u tweaks each way\n", runs, unsigned(TweakCount()));
    std::printf("probe: Karvel (ProbeTweak x18)    median %8.1f us per full probe\n", k);
    std::printf("probe: direct registry calls      median %8.1f us per full probe\n", d);
    // Two paths that did different work make no ratio.
    const bool same = !g_messages && !differ;
    std::printf("probe: ratio Karvel / direct      %8.2f   goal <= 1.20  %s\n", k / d,
                !same ? "INVALID" : k / d <= 1.20 ? "met" : "MISSED");
    if (!same)
        std::printf("probe: %d probe messages, %d captions differ\n", g_messages, differ);
    // Exit status 1 when the two paths disagreed.
    return same ? 0 : 1;
}
