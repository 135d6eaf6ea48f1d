// The Notifications button: the panel filled from the processor's notices, and the badge cleared.
#include "NotificationPanelTexts.h"
#include "QuorvelPluginWindow.h"
#include "QuorvelProcessor.h"

namespace texts = quorvel::notificationPanel;

void QuorvelPluginWindow::showNotifications()
{
    notificationWindow.clearEntries();

    // Another instance's Options menu may have switched notifications off since this window opened.
    if (! settings.loadMakerSettings().notifications)
    {
        notificationWindow.addEntry (texts::offTitle, texts::offText, texts::noLink, texts::fixedKind);
        notificationWindow.updateAndShow();
        return;
    }

    auto& notifications = processor.getNotifications();
    const auto records = notifications.getNotifications();

    for (const auto& record : records)
        notificationWindow.addEntry (record.title, record.text, record.link, record.kind);

    if (records.isEmpty())
        notificationWindow.addEntry (texts::emptyTitle, texts::emptyText, texts::noLink, texts::fixedKind);

    notificationWindow.updateAndShow();

    notificationBadge.setSize (11, 16);
    notificationBadge.count = 0;
    notificationBadge.repaint();

    notifications.clearNewNotification();
}
