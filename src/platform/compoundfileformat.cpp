/*
 * Sorts directory names without regard to case, which gives each storage's map of children its
 * order and its notion of equal names.
 */
#include "platform/compoundfileformat.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace ZERN::CompoundFile {
namespace {

/// Independent of the locale that the host has set.
wint_t ToUpper(char16_t unit) {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (unit >= u'a' && unit <= u'z') return unit - u'a' + u'A';
  // Without that locale only ASCII letters fold; other units compare as they are.
  return unit < 0x80 || !unicode ? unit : towupper_l(unit, unicode);
}

}  // namespace

bool NameOrder::operator()(std::u16string_view a, std::u16string_view b) const {
  if (a.size() != b.size()) return a.size() < b.size();
  return std::ranges::lexicographical_compare(a, b, {}, ToUpper, ToUpper);
}

}  // namespace ZERN::CompoundFile
