/*
 * Indents JSON text in one pass and writes text to disk. The formatter does not parse: it tracks
 * only the nesting level and whether it is inside a string, and adds breaks and spaces around
 * punctuation outside strings. Both file functions end in SaveJson, which reports stream failures
 * by throwing.
 */
#include "game/common/JsonTool.h"

#include <fstream>

#include "engine/core/Application.h"

namespace Zenk::Common {

std::string JsonTool::FormatJson(std::string_view str) {
  std::string out;
  out.reserve(str.size() * 2);
  int level = 0;
  bool inString = false;
  auto newline = [&] {
    out += '\n';
    for (int i = 0; i < level; ++i) out += INDENT_STRING;
  };
  for (size_t i = 0; i < str.size(); ++i) {
    const char c = str[i];
    switch (c) {
      case '"': {
        out += c;
        // An odd run of backslashes escapes the quote, an even run only escapes itself: after one
        // the string stays open, after two it closes.
        size_t backslashes = 0;
        for (size_t j = i; j > 0 && str[j - 1] == '\\'; --j) ++backslashes;
        if (backslashes % 2 == 0) inString = !inString;
        break;
      }
      case '{':
      case '[':
        out += c;
        if (!inString) {
          ++level;
          newline();
        }
        break;
      case '}':
      case ']':
        if (!inString) {
          // The level drops before the break, so the closing bracket lines up with the line that
          // opened it.
          --level;
          newline();
        }
        out += c;
        break;
      case ',':
        out += c;
        if (!inString) newline();
        break;
      case ':':
        out += c;
        if (!inString) out += ' ';
        break;
      default: out += c;
    }
  }
  return out;
}

void JsonTool::SaveJson(std::string_view path, std::string_view jsonString) {
  const std::string file = Engine::Application::DataPath() + std::string(path) + ".json";
  std::ofstream stream;
  // Set before open, so a file that cannot be opened throws too.
  stream.exceptions(std::ios::failbit | std::ios::badbit);
  stream.open(file, std::ios::binary | std::ios::trunc);  // binary: the text goes out as is
  stream.write(jsonString.data(), static_cast<std::streamsize>(jsonString.size()));
  stream.close();
}

void JsonTool::CreateJsonFile(std::string_view path, std::string_view jsonString) {
  SaveJson(path, jsonString);  // replacing and creating write the same bytes
}

}  // namespace Zenk::Common
