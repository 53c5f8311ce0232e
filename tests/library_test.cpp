// The libraries as ELF files: what they export, and that they need and keep nothing.
#include "support/library.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <span>

#include "support/catalogue.h"
#include "support/placement.h"

namespace quib::test {
namespace {

// Reads the library of one tier into memory and interprets the bytes in place as ELF structures.
// The accessors hand out references and spans into image_, so they are valid only while the
// fixture lives and the image is unchanged.
class Library : public testing::TestWithParam<std::string> {
 protected:
  Library() {
    std::ifstream file(library_path(GetParam()), std::ios::binary);
    // A file that cannot be opened leaves the image empty, and the first call of header() then
    // throws from at(0).
    image_.assign(std::istreambuf_iterator<char>(file), {});
  }

  const Elf64_Ehdr& header() const { return array<Elf64_Ehdr>(0, 1)[0]; }
  auto sections() const { return array<Elf64_Shdr>(header().e_shoff, header().e_shnum); }
  auto segments() const { return array<Elf64_Phdr>(header().e_phoff, header().e_phnum); }

  template <class T>
  std::span<const T> contents(const Elf64_Shdr& section) const {
    // The entry count is the section's size divided by that of T, so T must be the entry type of
    // the section.
    return array<T>(section.sh_offset, section.sh_size / sizeof(T));
  }

  std::string text(std::size_t string_section, std::size_t offset) const {
    // The name runs from the offset to the next zero byte, which is how ELF string tables end
    // their entries.
    return &contents<char>(sections()[string_section])[offset];
  }

  const Elf64_Shdr& section_of_type(Elf64_Word type) const {
    // The first section of the type is taken. A library without one ends the test through the
    // exception instead of passing unexamined.
    for (const Elf64_Shdr& section : sections()) {
      if (section.sh_type == type) {
        return section;
      }
    }
    throw std::runtime_error("no section of type " + std::to_string(type));
  }

 private:
  template <class T>
  std::span<const T> array(std::size_t offset, std::size_t count) const {
    // Every view of the file is made here. at() rejects an offset outside the image; the count is
    // taken as given.
    return {reinterpret_cast<const T*>(&image_.at(offset)), count};
  }

  std::vector<char> image_;
};

INSTANTIATE_TEST_SUITE_P(Tiers, Library, testing::ValuesIn(all_tiers));

TEST(Catalogue, HasEveryExportUnderItsConvention) {
  int by_registers = 0;
  int by_memory = 0;
  for (const Operation& op : catalogue()) {
    for (const int width : all_widths) {
      if (op.family != probe_family) {
        // The conditional picks which of the two counters is incremented, once for each pair of
        // operation and width. The expected counts add up to 1956 exports.
        ++(Placement(op, width).memory_convention ? by_memory : by_registers);
      }
    }
  }
  EXPECT_EQ(by_registers, 1733);
  EXPECT_EQ(by_memory, 223);
}

TEST_P(Library, ExportsTheCatalogueAndNothingElse) {
  std::set<std::string> missing;
  for (const Operation& op : catalogue()) {
    for (const int width : all_widths) {
      if (op.family != probe_family) {
        missing.insert(op.symbol(GetParam(), width));
      }
    }
  }

  const Elf64_Shdr& table = section_of_type(SHT_DYNSYM);
  // Entry 0 of an ELF symbol table is reserved and has no name, so it is skipped.
  for (const Elf64_Sym& symbol : contents<Elf64_Sym>(table).subspan(1)) {
    const std::string name = text(table.sh_link, symbol.st_name);
    // Each exported name is struck off the expected set. erase returns 0 for a name that is
    // unknown or turns up twice, and what is left after the loop is in the catalogue but not
    // exported.
    EXPECT_EQ(missing.erase(name), 1U) << name << " is not in the catalogue";
    EXPECT_EQ(symbol.st_info, ELF64_ST_INFO(STB_GLOBAL, STT_FUNC)) << name;
    // An undefined symbol would be an import, something another library has to supply.
    EXPECT_NE(symbol.st_shndx, SHN_UNDEF) << name;
  }
  EXPECT_EQ(missing, std::set<std::string>{});
}

TEST_P(Library, NeedsNothingAndRunsNothingWhenLoaded) {
  // The tags stand for other libraries, code run at loading or unloading, relocations inside the
  // code, symbol versions and calls bound through a linkage table.
  const std::set<Elf64_Sxword> forbidden = {DT_NEEDED,     DT_INIT,       DT_FINI,
                                            DT_INIT_ARRAY, DT_FINI_ARRAY, DT_PREINIT_ARRAY,
                                            DT_TEXTREL,    DT_VERSYM,     DT_JMPREL};
  const Elf64_Shdr& dynamic = section_of_type(SHT_DYNAMIC);
  std::string soname;
  for (const Elf64_Dyn& entry : contents<Elf64_Dyn>(dynamic)) {
    EXPECT_FALSE(forbidden.contains(entry.d_tag)) << "dynamic tag " << entry.d_tag;
    if (entry.d_tag == DT_SONAME) {
      soname = text(dynamic.sh_link, entry.d_un.d_val);
    }
  }
  // A library without DT_SONAME leaves the string empty and fails here too.
  EXPECT_EQ(soname, "__ocl_quib_" + GetParam() + ".so");
}

// What the loader writes, the block pointers, it then makes read-only: whole pages from the start
// of the RELRO segment, so that segment must end on a page boundary beyond them.
TEST_P(Library, HasNoStateAndNoExecutableStack) {
  constexpr Elf64_Addr page = 4096;
  Elf64_Word stack_flags = PF_X;  // the default, if nothing says otherwise
  Elf64_Addr relro_start = 0;
  Elf64_Addr relro_end = 0;
  for (const Elf64_Phdr& segment : segments()) {
    if (segment.p_type == PT_GNU_STACK) {
      stack_flags = segment.p_flags;
    } else if (segment.p_type == PT_GNU_RELRO) {
      relro_start = segment.p_vaddr;
      // The end is rounded down because protection works on whole pages. A segment at 0x3e10 of
      // 0x2f0 bytes ends at 0x4100 but counts only up to 0x4000, and its last 0x100 bytes would
      // stay writable.
      relro_end = (segment.p_vaddr + segment.p_memsz) / page * page;
    }
  }
  EXPECT_EQ(stack_flags & PF_X, 0U);

  const std::set<std::string> read_only_once_loaded = {".dynamic", ".got", ".data.rel.ro"};
  for (const Elf64_Shdr& section : sections()) {
    const std::string name = text(header().e_shstrndx, section.sh_name);
    if ((section.sh_flags & SHF_WRITE) != 0 && section.sh_size != 0) {
      EXPECT_TRUE(read_only_once_loaded.contains(name)) << name << " is writable";
      // Without a RELRO segment both bounds are 0, so a writable section that is not empty fails.
      EXPECT_TRUE(section.sh_addr >= relro_start && section.sh_addr + section.sh_size <= relro_end)
          << name << " stays writable once loaded";
    }
  }
}

// No pointer in the data leads into the code: what a function can run, it names in its own
// instructions, where a reading of them finds it.
TEST_P(Library, KeepsNoAddressOfCodeInItsData) {
  for (const Elf64_Shdr& table : sections()) {
    if (table.sh_type != SHT_RELA) {
      continue;
    }
    for (const Elf64_Rela& entry : contents<Elf64_Rela>(table)) {
      // A relocation without a symbol carries the whole address in its addend. With one, the
      // address is the symbol's value plus the addend.
      const auto symbol = ELF64_R_SYM(entry.r_info);
      const Elf64_Addr target =
          entry.r_addend +
          (symbol == 0 ? 0 : contents<Elf64_Sym>(sections()[table.sh_link])[symbol].st_value);
      for (const Elf64_Shdr& section : sections()) {
        EXPECT_FALSE((section.sh_flags & SHF_EXECINSTR) != 0 && target >= section.sh_addr &&
                     target < section.sh_addr + section.sh_size)
            << "the word at 0x" << std::hex << entry.r_offset << " points into "
            << text(header().e_shstrndx, section.sh_name);
      }
    }
  }
}

}  // namespace
}  // namespace quib::test
