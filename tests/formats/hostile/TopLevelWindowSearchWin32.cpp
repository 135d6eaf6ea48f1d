#include "TopLevelWindowSearch.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

namespace quorvel::probe
{
bool isWindowShown (const std::string& title)
{
    struct Search
    {
        std::wstring title;
        bool found = false;
    } search;

    search.title.resize ((std::size_t) ::MultiByteToWideChar (CP_UTF8, 0, title.data(), (int) title.size(), nullptr, 0));
    ::MultiByteToWideChar (CP_UTF8, 0, title.data(), (int) title.size(), search.title.data(), (int) search.title.size());

    ::EnumWindows (
        [] (HWND window, LPARAM context) -> BOOL
        {
            auto& s = *reinterpret_cast<Search*> (context);
            wchar_t name[1024] {};

            if (::IsWindowVisible (window) && ::GetWindowTextW (window, name, 1024) > 0 && s.title == name)
                s.found = true;

            return ! s.found;
        },
        reinterpret_cast<LPARAM> (&search));

    return search.found;
}

unsigned int countWindowsBelow (std::uintptr_t window)
{
    unsigned int count = 0;

    // EnumChildWindows visits the children of the children too.
    ::EnumChildWindows (
        reinterpret_cast<HWND> (window),
        [] (HWND, LPARAM context) -> BOOL
        {
            ++*reinterpret_cast<unsigned int*> (context);
            return TRUE;
        },
        reinterpret_cast<LPARAM> (&count));

    return count;
}

HostXWindow::HostXWindow (unsigned int, unsigned int) {}

HostXWindow::~HostXWindow() = default;
} // namespace quorvel::probe
