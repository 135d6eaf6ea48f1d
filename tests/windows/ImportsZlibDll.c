/* Linked against zlib's import library, so that the built DLL imports zlib1.dll. */
#include <zlib.h>

__declspec(dllexport) const char* fixtureZlibVersion (void)
{
    return zlibVersion();
}
