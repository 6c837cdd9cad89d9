#include "state/AlignmentChangeQuickfix.h"

#include "state/DocumentMiddleware.h"

AlignmentChangeQuickfix::AlignmentChangeQuickfix(NotificationCenter& notifications)
    : observation_(notifications, std::string(alignmentChangeNotificationName),
                   [this](const Notification& notification) { alignmentDidChange(notification); })
{
}
