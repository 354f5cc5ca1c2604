// On Windows the console edits its input line itself: the plain ends serve
// everywhere, and nothing is wired in their place.
#include "console/standard_ends.h"

struct StandardEnds::Editing {};

StandardEnds::StandardEnds() noexcept = default;

StandardEnds::~StandardEnds() = default;
