#include "vcl/StaticText.h"

TCreateParams TStaticText::CreateParams() const
{
    // SS_LEFT wraps the text at word boundaries inside the box; the box keeps its size.
    return {L"STATIC", SS_LEFT | SS_NOPREFIX};
}
