/*
 * Translates keys from names, to names and from SDL key symbols. Both name functions scan one
 * table that is built on first use, while the aliases stay outside it, so they are accepted as
 * input but are not given back as names. Letters, digits and function keys are computed as offsets
 * from the first key of their run, so those enumerators have to stay consecutive. Whatever is not
 * recognised becomes None, or "None" as a name.
 */
#include "engine/input/KeyCode.h"

#include <SDL2/SDL_keycode.h>

#include <vector>
#include <string>

namespace engine {

namespace {

// The name is only a view, so it has to point at text that lives as long as the table, as the
// string literals here do.
struct Named {
  KeyCode key;
  std::string_view name;
};

// The lambda runs once, on the first call; later calls get a reference to the same vector.
const std::vector<Named>& Table() {
  static const std::vector<Named> table = [] {
    std::vector<Named> t = {
        {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"},          {KeyCode::Return, "Return"},
        {KeyCode::Escape, "Escape"},       {KeyCode::Space, "Space"},      {KeyCode::Delete, "Delete"},
        {KeyCode::UpArrow, "UpArrow"},     {KeyCode::DownArrow, "DownArrow"}, {KeyCode::RightArrow, "RightArrow"},
        {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::Insert, "Insert"},    {KeyCode::Home, "Home"},
        {KeyCode::End, "End"},             {KeyCode::PageUp, "PageUp"},    {KeyCode::PageDown, "PageDown"},
        {KeyCode::RightShift, "RightShift"}, {KeyCode::LeftShift, "LeftShift"}, {KeyCode::RightControl, "RightControl"},
        {KeyCode::LeftControl, "LeftControl"}, {KeyCode::RightAlt, "RightAlt"}, {KeyCode::LeftAlt, "LeftAlt"},
        {KeyCode::Minus, "Minus"},         {KeyCode::Equals, "Equals"},    {KeyCode::Comma, "Comma"},
        {KeyCode::Period, "Period"},       {KeyCode::Slash, "Slash"},      {KeyCode::BackQuote, "BackQuote"},
    };
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // For i = 2 this pairs 97 + 2 = 99, KeyCode::C, with "C".
    for (int i = 0; i < 26; ++i) t.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), letters[i]});
    static const char* digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                   "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    // The canonical digit names are "Alpha0" to "Alpha9"; a bare "7" is understood only by the
    // shortcut in KeyCodeFromName.
    for (int i = 0; i < 10; ++i) t.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), digits[i]});
    static const char* fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i) t.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), fkeys[i]});
    return t;
  }();
  return table;
}

// Folds ASCII letters only, independent of the locale; other bytes have to match exactly.
// Comparing lengths first rules out prefixes, so "Page" does not match "PageUp".
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Tries single characters, then the table, then the aliases. An empty name, or a lone sign such as
// "-", matches nothing and gives None.
KeyCode KeyCodeFromName(std::string_view name) {
  // One letter or digit, the commonest names, is answered without searching the table.
  if (name.size() == 1) {
    const char c = name[0];
    // 's' lies 18 after 'a', so it gives 97 + 18 = 115, KeyCode::S.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  for (const Named& n : Table())
    if (SameName(n.name, name)) return n.key;
  // Kept apart from the table so that KeyCodeName has one answer per key: "Enter" is read as
  // Return, and Return is written as "Return".
  static const Named aliases[] = {{KeyCode::Return, "Enter"},     {KeyCode::UpArrow, "Up"},
                                  {KeyCode::DownArrow, "Down"},   {KeyCode::LeftArrow, "Left"},
                                  {KeyCode::RightArrow, "Right"}, {KeyCode::Escape, "Esc"}};
  for (const Named& n : aliases)
    if (SameName(n.name, name)) return n.key;
  return KeyCode::None;
}

// Names from the table read back to the same key through KeyCodeFromName, which recorded scripts
// depend on. The view points at a literal and stays valid.
std::string_view KeyCodeName(KeyCode key) {
  for (const Named& n : Table())
    if (n.key == key) return n.name;
  return "None";
}

// SDL numbers letters, digits and F1 to F12 consecutively, so an offset is enough: SDLK_F3 is 2
// past SDLK_F1 and gives 282 + 2 = 284, KeyCode::F3. The remaining keys have values unlike or
// ordered unlike ours and are mapped one by one.
KeyCode KeyCodeFromSdl(int sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    // Both Enter keys become Return, so game code cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    default: return KeyCode::None;
  }
}

}  // namespace engine
