// Seeded random runs against the library for a bounded time, on the stand-in or (built for
// Windows, run by tools/fuzz-windows.sh) on the real platform; not part of the test suite.
//   qelvra_fuzz [target|all] [seconds per target] [first seed]
// Targets:
//   conversions  random values and texts through the automation conversions: each answers or
//                raises one of its documented errors, and what converts reads back the same
//   captions     random captions (mnemonics, tabs, separators, NULs, lone surrogates, scripts
//                of every direction) set on items, measured and drawn: a caption read back and
//                set again reads back the same, and the menus' rules hold
//   calls        the public call sequences of testhost/apps/menu_call_sequence.h
//   messages     the menu message streams of testhost/apps/menu_message_sequence.h
// Prints each target's runs and the first fault with its seed; exits 1 when one was found.
// QELVRA_FUZZ_TRACE=1 names every seed on standard error before it runs.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "qelvra10/control/vur_idav.h"
#include "qelvra10/platform/automation_error.h"
#include "qelvra10/platform/variant.h"
#include "testhost/app/control_site.h"
#include "testhost/app/host_form.h"
#include "testhost/apps/designed_form.h"
#include "testhost/apps/menu_call_sequence.h"
#include "testhost/apps/menu_message_sequence.h"
#include "testhost/desktop/desktop.h"

namespace {

using Random = std::mt19937;

unsigned Pick(Random& random, unsigned n) {
  return static_cast<unsigned>(random() % n);
}

// A text of pieces that the number parser and the caption parser care about.
std::u16string RandomText(Random& random, std::size_t maxLength) {
  static const std::u16string_view kPieces[] = {
      u"0",          u"1",      u"5",    u"9",      u"12",     u" ",      u"-",      u"+",
      u".",          u",",      u"E",    u"e",      u"D",      u"&H",     u"&O",     u"&h",
      u"F",          u"7",      u"%",    u"$",      u"(",      u")",      u"\t",     u"&",
      u"&&",         u"-",      u"x",    u"\u0663", u"\u00A0", u"\u05D0", u"\u0627", u"\u4E00",
      u"\U0001F600", u"#TRUE#", u"True", u"false"};
  std::u16string text;
  const std::size_t pieces = Pick(random, static_cast<unsigned>(maxLength) + 1);
  for (std::size_t i = 0; i < pieces; ++i) {
    switch (Pick(random, 12)) {
      case 0:
        text += static_cast<char16_t>(Pick(random, 0x10000));  // any unit, a lone surrogate too
        break;
      case 1:
        text += u'\0';
        break;
      default:
        text += kPieces[Pick(random, std::size(kPieces))];
    }
  }
  return text;
}

// A text's units in hex, for a fault report.
std::string Units(std::u16string_view text) {
  std::string out;
  char unit[8];
  for (const char16_t c : text) {
    std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
    out += unit;
  }
  return "[" + out + "]";
}

ole::Variant RandomValue(Random& random) {
  switch (Pick(random, 8)) {
    case 0:
      return ole::Variant(static_cast<Long>(random()));
    case 1:
      return ole::Variant(static_cast<Integer>(random()));
    case 2: {
      const double mantissa = static_cast<double>(random()) / 4294967296.0 - 0.5;
      return ole::Variant(std::ldexp(mantissa, static_cast<int>(Pick(random, 140)) - 70));
    }
    case 3:
      return ole::Variant(static_cast<float>(static_cast<int>(random() % 200001) - 100000) / 8.0f);
    case 4:
      return ole::Variant(Pick(random, 2) == 0);
    case 5:
      return ole::Variant();
    default:
      return ole::Variant(RandomText(random, 8));
  }
}

// The errors a conversion may raise: overflow, type mismatch, invalid use of Null.
bool ExpectedConversionError(const ole::AutomationError& e) {
  return e.Number() == 6 || e.Number() == 13 || e.Number() == 94;
}

std::string Describe(const ole::Variant& v) {
  try {
    return "\"" + ole::ToUtf8(ole::CStr(v)) + "\"";
  } catch (...) {
    return "(a value with no text)";
  }
}

std::string ConversionRun(std::uint32_t seed, int steps) {
  Random random(seed);
  for (int step = 0; step < steps; ++step) {
    const ole::Variant v = RandomValue(random);
    const auto convert = [&](const char* name, const std::function<void()>& call) -> std::string {
      try {
        call();
      } catch (const ole::AutomationError& e) {
        if (!ExpectedConversionError(e)) {
          return std::string(name) + " of " + Describe(v) + " raised " + std::to_string(e.Number());
        }
      } catch (const std::exception& e) {
        return std::string(name) + " of " + Describe(v) + " failed: " + e.what();
      }
      return "";
    };
    std::string fault;
    for (const auto& [name, call] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"CLng", [&] { ole::CLng(v); }},
             {"CLngBits", [&] { ole::CLngBits(v); }},
             {"CInt", [&] { ole::CInt(v); }},
             {"CDbl", [&] { ole::CDbl(v); }},
             {"CSng", [&] { ole::CSng(v); }},
             {"CStr", [&] { ole::CStr(v); }},
             {"CBool", [&] { ole::CBool(v); }},
             {"IsNumeric", [&] { ole::IsNumeric(v); }}}) {
      if (fault.empty()) fault = convert(name, call);
    }
    if (!fault.empty()) return fault;
    // What converts to a Long reads back the same through its text.
    try {
      const Long l = ole::CLng(v);
      const Long back = ole::CLng(ole::Variant(ole::CStr(ole::Variant(l))));
      if (back != l)
        return "the Long " + std::to_string(l) + " read back as " + std::to_string(back);
      if (!ole::IsNumeric(v)) return Describe(v) + " converts to a Long but is not numeric";
    } catch (const ole::AutomationError&) {
    }
  }
  return "";
}

struct Loaded {
  std::shared_ptr<testhost::HostForm> form;
  std::shared_ptr<testhost::ControlSite> site;
  std::unique_ptr<qelvra::VurIdav> control;
  ~Loaded() {
    control.reset();
    form.reset();
    site.reset();
    testhost::ResetDesktop();
  }
};

std::unique_ptr<Loaded> Load() {
  auto loaded = std::make_unique<Loaded>();
  loaded->form = testhost::HostForm::Create(sample::DesignedMenuForm());
  GetSystemMenu(loaded->form->hwnd(), FALSE);
  loaded->control = sample::LoadControlOn(loaded->form, loaded->site);
  return loaded;
}

std::string CaptionRun(std::uint32_t seed, int steps) {
  Random random(seed);
  const auto loaded = Load();
  qelvra::VurIdav& control = *loaded->control;
  const HMENU bar = GetMenu(loaded->form->hwnd());
  const Long top = control.AddItem(u"&Fuzz", u"fuzz");
  for (int step = 0; step < steps; ++step) {
    const std::u16string caption = RandomText(random, 12);
    try {
      const Long parent = Pick(random, 4) == 0 ? 0 : top;
      const Long row = control.AddItem(caption, u"", u"", 0, parent);
      const ole::Variant key(row);
      const std::u16string first = control.Caption(key);
      control.SetCaption(key, first);
      if (const std::u16string again = control.Caption(key); again != first) {
        return "caption of step " + std::to_string(step) +
               " changed when set again: " + Units(caption) + " read " + Units(first) + ", then " +
               Units(again);
      }
      if (Pick(random, 3) == 0) control.RemoveItem(key);
    } catch (const ole::AutomationError& e) {
      return "step " + std::to_string(step) + ": error " + std::to_string(e.Number()) + " " +
             ole::ToUtf8(e.Description());
    }
    if (const auto faults = sample::MenuFaults(control, bar, false); !faults.empty()) {
      return "step " + std::to_string(step) + ": " + faults.front();
    }
    if (step % 16 == 15) {
      // Measure and draw what is there now.
      const std::string fault =
          sample::RunMenuMessageSequence(control, loaded->form, seed + step, 32);
      if (!fault.empty()) return fault;
    }
  }
  return "";
}

std::string CallRun(std::uint32_t seed, int steps) {
  const auto loaded = Load();
  return sample::RunMenuCallSequence(*loaded->control, loaded->form, seed, steps);
}

std::string MessageRun(std::uint32_t seed, int steps) {
  const auto loaded = Load();
  if (seed % 2 == 1) loaded->control->SubClassMenu(loaded->form);
  const Long file = loaded->control->AddItem(u"&File", u"file");
  loaded->control->AddItem(u"&Open\tCtrl+O", u"open", u"", 0, file, 0);
  loaded->control->AddItem(u"-", u"sep", u"", 0, file);
  return sample::RunMenuMessageSequence(*loaded->control, loaded->form, seed, steps);
}

struct Target {
  const char* name;
  std::string (*run)(std::uint32_t seed, int steps);
  int steps;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "all";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
  const std::uint32_t firstSeed = argc > 3 ? static_cast<std::uint32_t>(std::atol(argv[3])) : 1;
  const Target targets[] = {{"conversions", &ConversionRun, 2000},
                            {"captions", &CaptionRun, 200},
                            {"calls", &CallRun, 300},
                            {"messages", &MessageRun, 1000}};
  const bool trace = std::getenv("QELVRA_FUZZ_TRACE") != nullptr;
  bool anyFault = false;
  bool known = false;
  for (const Target& target : targets) {
    if (which != "all" && which != target.name) continue;
    known = true;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
    int runs = 0;
    std::string fault;
    std::uint32_t seed = firstSeed;
    for (; fault.empty() && std::chrono::steady_clock::now() < end; ++seed, ++runs) {
      // A run that crashes the program says nothing itself: with QELVRA_FUZZ_TRACE set, each
      // seed is named before it runs.
      if (trace) std::fprintf(stderr, "%s seed %u\n", target.name, seed);
      try {
        fault = target.run(seed, target.steps);
      } catch (const std::exception& e) {
        fault = std::string("an error escaped: ") + e.what();
      }
    }
    if (fault.empty()) {
      std::printf("%-12s %6d runs of %d steps, no fault\n", target.name, runs, target.steps);
    } else {
      anyFault = true;
      std::printf("%-12s seed %u: %s\n", target.name, seed - 1, fault.c_str());
    }
    std::fflush(stdout);
  }
  if (!known) {
    std::fprintf(stderr, "qelvra_fuzz: no target %s\n", which.c_str());
    return 2;
  }
  return anyFault ? 1 : 0;
}
