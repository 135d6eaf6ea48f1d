#pragma once

/** The names the maker's notifications service and the plug-in agree on. The request goes to
    the base address followed by the product identifier and the file extension; the reply's root
    element is the notices element, with the newest product version and a kind word. */
namespace orvane::notices
{
/** The maker's service; builds may point elsewhere (see PluginNotifications::getDefaultBaseAddress). */
constexpr const char* makerBaseAddress = "https://www.brevantic.com/plugin-notices/";

/** This product in the request's file name. */
constexpr const char* productIdentifier = "QuorvelClap";
constexpr const char* fileExtension = ".bvn";

/** The reply's root element (its name compared ignoring case) and the two attributes read from it. */
constexpr const char* noticesTag = "BREVANTIC_NEWSFEED";
constexpr const char* versionAttribute = "version";
constexpr const char* kindAttribute = "cat";

/** Kind words. A kind holding the update word raises the new-notification flag and shows the
    download icon; one holding the status word shows the blank face (the panel's own rows use it);
    any other kind shows the newspaper. */
constexpr const char* updateKind = "update";
constexpr const char* statusKind = "status";

/** The update notice built from a newer version; its link is always the account page. */
constexpr const char* updateTitlePrefix = "New Version Available: v.";
constexpr const char* updateText = "Log in to your account to download the new version.";
constexpr const char* accountPageAddress = "https://www.brevantic.com/account";
} // namespace orvane::notices
