// Walks the voice category's tokens once, at the voice's creation on the speaker's thread: each
// token's name read from its attributes, the one named as asked handed to ISpVoice::SetVoice. A
// token without a name (Wine's own default voice has none) cannot be asked for and is not listed.
#include "window/windows/sapi_voice_choice.h"

#include <windows.h>
// Then initguid.h, so that sapi.h defines the category's class and interface ids here.
#include <initguid.h>
// The voice, and SpEnumTokens for its category's tokens.
#include <sapi.h>
#include <sphelper.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/files/windows/wide_text.h"

namespace {

struct ReleaseObject {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using Held = std::unique_ptr<Interface, ReleaseObject>;

struct InstalledVoice {
  std::string name;
  Held<ISpObjectToken> token;
};

// The token's "Name" attribute in UTF-8; empty when it has none.
std::string NameOf(ISpObjectToken* token) {
  ISpDataKey* attributes = nullptr;
  if (FAILED(token->OpenKey(SPTOKENKEY_ATTRIBUTES, &attributes))) return "";
  const Held<ISpDataKey> held(attributes);
  WCHAR* name = nullptr;
  if (FAILED(attributes->GetStringValue(L"Name", &name)) || name == nullptr) return "";
  std::string text = Utf8Text(name);
  CoTaskMemFree(name);
  return text;
}

// Every named voice, in the category's order; none when the category cannot be read (a system
// without SAPI's voices, or a prefix without the category).
std::vector<InstalledVoice> InstalledVoices() {
  std::vector<InstalledVoice> voices;
  IEnumSpObjectTokens* tokens = nullptr;
  if (FAILED(SpEnumTokens(SPCAT_VOICES, nullptr, nullptr, &tokens)) || tokens == nullptr)
    return voices;
  const Held<IEnumSpObjectTokens> held(tokens);
  ISpObjectToken* token = nullptr;
  while (tokens->Next(1, &token, nullptr) == S_OK) {
    Held<ISpObjectToken> next(token);
    std::string name = NameOf(token);
    if (!name.empty()) voices.push_back({std::move(name), std::move(next)});
  }
  return voices;
}

// What the player can ask for instead: Windows has no command that lists them as spd-say -L does.
std::string NamesOf(const std::vector<InstalledVoice>& voices) {
  if (voices.empty()) return "it lists none";
  std::string names = "its voices:";
  for (const InstalledVoice& voice : voices) names += " \"" + voice.name + "\"";
  return names;
}

}  // namespace

void ChooseSapiVoice(ISpVoice* voice, const std::string& name) {
  const std::vector<InstalledVoice> voices = InstalledVoices();
  for (const InstalledVoice& installed : voices) {
    if (installed.name != name) continue;
    const HRESULT set = voice->SetVoice(installed.token.get());
    if (FAILED(set))
      std::fprintf(stderr,
                   "fieldmenu: speech: Windows' voice \"%s\" cannot be chosen (0x%08lX); its own "
                   "is used\n",
                   name.c_str(), static_cast<unsigned long>(set));
    std::fflush(stderr);
    return;
  }
  std::fprintf(stderr, "fieldmenu: speech: Windows has no voice \"%s\" (%s); its own is used\n",
               name.c_str(), NamesOf(voices).c_str());
  std::fflush(stderr);
}
