// The keys coming into a text list bring a screen reader to the entry they stand at.

#pragma once

namespace zorp::ui {

// From now on, the focus coming into a `TextListView` is told to screen readers as the focus
// of its current entry, where there is one, instead of the list's. Installed once, however
// often asked.
void SendFocusToCurrentRow();

} // namespace zorp::ui
