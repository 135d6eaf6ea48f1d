#pragma once

#include "NotificationProtocol.h"

/** The panel's own rows: one while notifications are switched off, one while there is nothing
    to show. Neither links anywhere; both show the status icon. */
namespace quorvel::notificationPanel
{
constexpr const char* offTitle = "Notifications Disabled";
constexpr const char* offText = "Turn notifications on in the Options menu to see notices.";
constexpr const char* emptyTitle = "All Caught Up";
constexpr const char* emptyText = "You are up to date. New notices will appear here.";
constexpr const char* noLink = "#";
constexpr const char* fixedKind = orvane::notices::statusKind;
} // namespace quorvel::notificationPanel
