/*
 * Decides at construction which form to show, scanning only when a person reads.
 */
#include "console/typed_text.h"

#include "console/console_ends.h"
#include "console/shown_text.h"

TypedText::TypedText(std::string_view typed)
    : asTyped(typed),
      hasShownForm(consoleEnds().readByPerson && needsVisibleForms(typed)) {
  if (hasShownForm) shown = shownText(typed);
}
