// The toolkit's own texts (the edit fields' context menu, standard buttons) in French, like
// every other text of the program, whatever the user's language.
#pragma once

namespace pivro {

// Loads the toolkit's French translations into the application; returns false when they are
// not installed (the toolkit then speaks English).
bool InstallToolkitTranslations();

} // namespace pivro
