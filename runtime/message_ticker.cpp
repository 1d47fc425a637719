#include "runtime/message_ticker.h"

std::vector<MessageTickerEntry> gMessageTicker;
