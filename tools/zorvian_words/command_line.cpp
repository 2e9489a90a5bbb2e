/*
 * Turns an argument list whose first item is a command into one of four commands, build, publish,
 * report or serve, each checked against its own set of known options. parseOptions fills an
 * Options map that each command function reads through valueOr, and each returns kStatusDone,
 * kStatusFailed or kStatusUsage. Usage errors also point the user at --help, while failures from
 * loading, building or publishing print only their message. The help text is assembled at run time
 * from fixed text, kDefaultPort, the compile-time tool version and the report registry.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "publish/publisher.h"
#include "publish/static_server.h"
#include "reports/registry.h"
#include "rows/database_writer.h"
#include "words/accent_catalog.h"

#ifndef ZRV_TOOL_VERSION
#error "ZRV_TOOL_VERSION must name the version that publish writes"
#endif

namespace zrv::words_tool {
namespace {

// Used both as serve's default --port and in the help text, so the two cannot disagree.
constexpr int kDefaultPort = 47700;

// Option values are keyed by the full name with its dashes, such as "--root"; --help is kept apart
// because it takes no value.
struct Options {
  std::map<std::string, std::string> values;
  bool help = false;
};

// Reads "--name VALUE" and "--name=VALUE" pairs; every option takes a value except --help.
bool parseOptions(const std::vector<std::string>& arguments, const std::set<std::string>& known,
                  Options& options, std::string& error) {
  // Starts at 1 because arguments[0] is the command, which only appears in the unknown-option
  // message.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    std::optional<std::string> value;
    // Splits at the first '=' only, so "--texts=a=b" gives the name "--texts" and the value "a=b".
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (!known.contains(name)) {
      error = "unknown option '" + name + "' for " + arguments[0];
      return false;
    }
    // The next argument is taken as the value whatever it looks like, so "--output --port" sets
    // --output to "--port".
    if (!value) {
      if (i + 1 >= arguments.size()) {
        error = "the option " + name + " needs a value";
        return false;
      }
      value = arguments[++i];
    }
    // Assignment overwrites, so an option given twice keeps its last value.
    options.values[name] = *value;
  }
  return true;
}

std::string valueOr(const Options& options, const std::string& name, std::string fallback) {
  const auto found = options.values.find(name);
  return found == options.values.end() ? fallback : found->second;
}

int usageError(std::ostream& err, const std::string& error) {
  err << "zorvian-words: " << error << "\nTry 'zorvian-words --help'." << std::endl;
  return kStatusUsage;
}

int failed(std::ostream& err, const std::string& error) {
  err << "zorvian-words: " << error << std::endl;
  return kStatusFailed;
}

// Splits on commas, so "a,,b" gives "a", "", "b". A trailing comma adds no empty item: for "a,"
// the prefix removal empties the view. An empty list gives no items, and a list with no comma
// gives one item, since find's npos is clamped to the size.
std::vector<std::string> splitList(std::string_view list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    const std::size_t comma = std::min(list.find(','), list.size());
    items.emplace_back(list.substr(0, comma));
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return items;
}

// Starts from BuildSources' own defaults and overrides only the options that were given. For the
// three optional sources, the value "none" turns that source off.
BuildSources sourcesOf(const Options& options) {
  BuildSources sources;
  sources.dictionary = valueOr(options, "--dictionary", sources.dictionary.string());
  if (options.values.contains("--word-lists")) {
    // The given list replaces the default word lists instead of being added to them.
    sources.wordLists.clear();
    for (const std::string& list : splitList(options.values.at("--word-lists"))) {
      sources.wordLists.emplace_back(list);
    }
  }
  if (options.values.contains("--data")) {
    sources.dataFolder = options.values.at("--data");
  }
  if (options.values.contains("--letter-to-sound")) {
    const std::string& rules = options.values.at("--letter-to-sound");
    sources.letterToSoundRules = rules == "none" ? std::nullopt : std::optional(rules);
  }
  if (options.values.contains("--large-word-list")) {
    const std::string& list = options.values.at("--large-word-list");
    sources.largeWordList = list == "none" ? std::nullopt : std::optional(list);
  }
  if (options.values.contains("--names-from-espeak")) {
    const std::string& names = options.values.at("--names-from-espeak");
    sources.espeakNames = names == "none" ? std::nullopt : std::optional(names);
  }
  return sources;
}

int report(const Options& options, std::ostream& out, std::ostream& err) {
  // Without --what, the first report of the registry runs, which the help text also names as the
  // default.
  const std::string what = valueOr(options, "--what", std::string(reports().front().name));
  const Report* chosen = findReport(what);
  if (chosen == nullptr) {
    return usageError(err, "--what takes " + reportNames() + ", not '" + what + "'");
  }
  ReportOptions reportOptions;
  const std::string accent = valueOr(options, "--accent", "uk_rp");
  // The accent matches either the bare table name or the name with its "zrv_words_" prefix, so
  // "uk_rp" and "zrv_words_uk_rp" pick the same table. The loop does not stop at a match.
  for (const AccentTable& table : accentCatalog) {
    if (table.tableName == accent || table.tableName == "zrv_words_" + accent) {
      reportOptions.accent = &table;
    }
  }
  if (reportOptions.accent == nullptr) {
    return usageError(err, "--accent takes an accent's table, such as uk_rp, not '" + accent + "'");
  }
  // The inputs load only after --what and --accent are checked, so a mistyped name is reported
  // without reading the dictionary.
  BuildInputs inputs;
  std::string error;
  if (!loadBuildInputs(sourcesOf(options), inputs, error)) {
    return failed(err, error);
  }
  std::vector<ReportText> texts;
  // Texts are read only for reports that ask for them; each file is read whole, in binary mode,
  // into one string. An empty file is also reported as unreadable, because inserting a streambuf
  // that yields no characters sets failbit.
  if (chosen->readsTexts) {
    for (const std::string& name :
         splitList(valueOr(options, "--texts", "/usr/share/common-licenses/GPL-3"))) {
      std::ifstream in(name, std::ios::binary);
      std::ostringstream text;
      if (!in || !(text << in.rdbuf())) {
        return failed(err, "cannot read the text " + name);
      }
      texts.push_back({name, lookupKeysOf(text.str(), true)});
    }
  }
  // A report's print returns 0 when it succeeds; any other value becomes kStatusFailed.
  return chosen->print(inputs, texts, reportOptions, out) == 0 ? kStatusDone : kStatusFailed;
}

int build(const Options& options, std::ostream& out, std::ostream& err) {
  const BuildSources sources = sourcesOf(options);
  const std::filesystem::path output = valueOr(options, "--output", "zrv_words.db");
  BuildReport report;
  std::string error;
  if (!buildWordsDatabase(sources, output, report, error)) {
    return failed(err, error);
  }
  out << "Built " << output.string() << " from " << report.words << " words in " << std::fixed
      << std::setprecision(1) << report.seconds << " s: " << report.bytes << " bytes." << std::endl;
  // rowsPerTable is read by the same index as accentCatalog, so the report must list its counts in
  // catalog order.
  for (std::size_t t = 0; t < accentCatalog.size(); ++t) {
    // Table names are left-aligned in 32 columns and row counts right-aligned in 8, so the counts
    // line up.
    out << "  " << std::left << std::setw(32) << accentCatalog[t].tableName << std::right
        << std::setw(8) << report.rowsPerTable[t] << " rows" << std::endl;
  }
  return kStatusDone;
}

int publish(const Options& options, std::ostream& out, std::ostream& err) {
  // --root is checked before anything is read, and a missing --root is a usage error, not a
  // failure.
  if (!options.values.contains("--root")) {
    return usageError(err, "publish needs --root DIR");
  }
  const std::filesystem::path database = valueOr(options, "--database", "zrv_words.db");
  PublishReport report;
  std::string error;
  if (!publishWordsDatabase(database, options.values.at("--root"),
                            valueOr(options, "--tool-version", ZRV_TOOL_VERSION), report, error)) {
    return failed(err, error);
  }
  out << "Published " << database.string() << " in " << report.folder.string() << " (SHA-1 "
      << report.digest << ")." << std::endl;
  return kStatusDone;
}

int serve(const Options& options, std::ostream& out, std::ostream& err) {
  if (!options.values.contains("--root")) {
    return usageError(err, "serve needs --root DIR");
  }
  // from_chars must consume the whole text, so "80x" and "+80" are rejected. "-1" parses but fails
  // the range test, and 0 passes, which the help text describes as picking a free port.
  const std::string portText = valueOr(options, "--port", std::to_string(kDefaultPort));
  int port = -1;
  const char* last = portText.data() + portText.size();
  const auto [end, ec] = std::from_chars(portText.data(), last, port);
  if (ec != std::errc() || end != last || port < 0 || port > 65535) {
    return usageError(err, "--port needs a number from 0 to 65535, not '" + portText + "'");
  }
  return serveUntilSignalled(options.values.at("--root"), port, out, err);
}

// The registry's reports for the help text, each with its sentence wrapped under the options'
// descriptions.
std::string reportHelp() {
  // Each report's entry starts at column 26 with its name and a colon; continuation lines start
  // two columns further in.
  constexpr std::size_t kIndent = 26;
  constexpr std::size_t kWidth = 80;
  std::string help;
  for (const Report& report : reports()) {
    std::string line = std::string(kIndent, ' ') + std::string(report.name) + ":";
    std::string_view rest = report.help;
    while (!rest.empty()) {
      // With no space left, npos makes the word the whole rest, and the remove_prefix below then
      // empties it.
      const std::size_t space = rest.find(' ');
      const std::string_view word = rest.substr(0, space);
      // A word goes on a new line when a space and the word would push the line past 80 columns. A
      // word too long for any line still goes alone on its own line.
      if (line.size() + 1 + word.size() > kWidth) {
        help += line + "\n";
        line = std::string(kIndent + 2, ' ') + std::string(word);
      } else {
        line += " " + std::string(word);
      }
      rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    }
    help += line + "\n";
  }
  return help;
}

}  // namespace

// The string literals join with ZRV_TOOL_VERSION at compile time; the repository folder, report
// names and default port are joined at run time.
std::string helpText() {
  return "Usage: zorvian-words <command> [options]\n"
         "\n"
         "Makes, publishes and serves the words database of the Zorvian Transliteration Tool.\n"
         "\n"
         "Commands:\n"
         "  build     Build zrv_words.db: the 24 accent tables, from a pronouncing dictionary\n"
         "            and a word list.\n"
         "      --dictionary FILE   CMU pronouncing dictionary 0.7b with stress digits\n"
         "                          (default npm's cmu-pronouncing-dictionary, as\n"
         "                          scripts/install-deps.sh installs it)\n"
         "      --word-lists F,F    word lists that tell names from common words, American\n"
         "                          first (default /usr/share/dict/american-english,\n"
         "                          british-english)\n"
         "      --data DIR          a folder of data lists that replace the built-in ones\n"
         "                          of the same name (bath.txt, heteronyms.txt, ...)\n"
         "      --letter-to-sound F festival's letter-to-sound rules for the list words no\n"
         "                          rule derives (default none), e.g.\n"
         "                          /usr/share/festival/dicts/cmu/cmu_lts_rules.scm\n"
         "      --names-from-espeak F\n"
         "                          espeak-ng's pronunciation for the names of this list\n"
         "                          that the dictionary lacks, or none (default\n"
         "                          /usr/share/dict/american-english-huge)\n"
         "      --large-word-list F a larger list whose lower-case words get a form where\n"
         "                          an inflection, re-, sub-, non-, -or or -ability\n"
         "                          derives them from an entry, or none (default\n"
         "                          /usr/share/dict/american-english-huge)\n"
         "      --output FILE       database to write (default zrv_words.db)\n"
         "  publish   Lay out a repository folder: <root>/" +
         std::string(kRepositoryFolder) +
         "/\n"
         "            with zrv_words.db, its precompressed copies zrv_words.db.zst,\n"
         "            zrv_words.db.br and zrv_words.db.gz, db_hash.sha1 and tool_version.txt.\n"
         "      --root DIR          repository folder (required)\n"
         "      --database FILE     database to publish (default zrv_words.db)\n"
         "      --tool-version TEXT tool version to publish (default " ZRV_TOOL_VERSION
         ")\n"
         "  report    Report on the words data without building it.\n"
         "      --what WHAT         which report (default " +
         std::string(reports().front().name) + "):\n" + reportHelp() +
         "      --texts F,F         the texts whose words count (default\n"
         "                          /usr/share/common-licenses/GPL-3)\n"
         "      --accent NAME       the accent of the questions report: its table, with or\n"
         "                          without zrv_words_ (default uk_rp)\n"
         "      --dictionary, --word-lists, --data, --letter-to-sound, --names-from-espeak,\n"
         "      --large-word-list   as for build\n"
         "  serve     Serve a repository folder over HTTP on 127.0.0.1 until SIGINT or SIGTERM.\n"
         "            A precompressed copy goes to a client that accepts its encoding.\n"
         "      --root DIR          repository folder (required)\n"
         "      --port N            port; 0 picks a free one (default " +
         std::to_string(kDefaultPort) +
         ")\n"
         "\n"
         "  -h, --help    Show this help.\n"
         "\n"
         "Exit status: 0 done, 1 the command failed, 2 the command line was not understood.\n";
}

// arguments[0] is the command itself, not a program name. Help is recognized there before any
// command lookup, and "help" is accepted only in this position.
int runWordsTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    return usageError(err, "no command given");
  }
  const std::string& command = arguments.front();
  if (command == "--help" || command == "-h" || command == "help") {
    out << helpText();
    return kStatusDone;
  }
  // report accepts every input option of build except --output, because it builds nothing.
  const std::map<std::string, std::set<std::string>> knownOptions = {
      {"build",
       {"--dictionary", "--word-lists", "--data", "--letter-to-sound", "--names-from-espeak",
        "--large-word-list", "--output"}},
      {"publish", {"--root", "--database", "--tool-version"}},
      {"serve", {"--root", "--port"}},
      {"report",
       {"--what", "--texts", "--accent", "--dictionary", "--word-lists", "--data",
        "--letter-to-sound", "--names-from-espeak", "--large-word-list"}},
  };
  const auto known = knownOptions.find(command);
  if (known == knownOptions.end()) {
    return usageError(err, "unknown command '" + command + "'");
  }
  Options options;
  std::string error;
  if (!parseOptions(arguments, known->second, options, error)) {
    return usageError(err, error);
  }
  // --help is honored only after every other option has parsed, so an unknown option still ends in
  // a usage error.
  if (options.help) {
    out << helpText();
    return kStatusDone;
  }
  if (command == "build") {
    return build(options, out, err);
  }
  if (command == "publish") {
    return publish(options, out, err);
  }
  if (command == "report") {
    return report(options, out, err);
  }
  // Only serve is left here, because knownOptions has just these four commands and any other was
  // rejected above.
  return serve(options, out, err);
}

}  // namespace zrv::words_tool
