/*
 * Reports whether a VST3 bundle's module exports the entry points a host looks up. runExports
 * locates the bundle and requires probeModule to accept the module. It then parses the module file
 * as 64-bit little-endian ELF and collects the names of its visible, defined, global or weak
 * dynamic symbols. It prints whether GetPluginFactory, ModuleEntry and ModuleExit are present,
 * then the symbol count, and with --all every name in sorted order.
 */
#include "ExportsCommand.h"
#include "HostError.h"
#include "Output.h"
#include "PluginLoader.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace ombrelhost
{

namespace
{
    // The names of the symbols the module defines and makes visible to the dynamic
    // linker: the symbols dlsym() can find. Undefined (imported) and local entries
    // of .dynsym are skipped. Supports 64-bit little-endian ELF, the only kind this
    // host can load anyway.
    std::set<std::string> definedDynamicSymbols (const juce::File& module)
    {
        juce::MemoryBlock image;

        if (! module.loadFileAsData (image))
            failure ("cannot read " + module.getFullPathName().toStdString());

        const auto* base = static_cast<const unsigned char*> (image.getData());
        const auto size = image.getSize();

        // Written as length <= size - offset rather than offset + length <= size so it cannot
        // overflow. Offset is tested first, so the subtraction never wraps.
        auto fits = [size] (uint64_t offset, uint64_t length) { return offset <= size && length <= size - offset; };

        if (! fits (0, sizeof (Elf64_Ehdr)) || std::memcmp (base, ELFMAG, SELFMAG) != 0)
            failure ("module is not an ELF file");

        if (base[EI_CLASS] != ELFCLASS64 || base[EI_DATA] != ELFDATA2LSB)
            failure ("module is not a 64-bit little-endian ELF file");

        Elf64_Ehdr header;
        std::memcpy (&header, base, sizeof (header));

        // Any other entry size would make the fixed-stride reads below land on the wrong fields,
        // so it counts as malformed.
        if (header.e_shentsize != sizeof (Elf64_Shdr)
             || ! fits (header.e_shoff, (uint64_t) header.e_shnum * sizeof (Elf64_Shdr)))
            failure ("module has a malformed section table");

        auto section = [&] (size_t index)
        {
            Elf64_Shdr s;
            // Copying into a local avoids unaligned reads from the byte buffer. The index is
            // always below e_shnum, whose whole table range was checked above.
            std::memcpy (&s, base + header.e_shoff + index * sizeof (Elf64_Shdr), sizeof (s));
            return s;
        };

        std::set<std::string> names;

        for (size_t i = 0; i < header.e_shnum; ++i)
        {
            const auto symbols = section (i);

            if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize != sizeof (Elf64_Sym)
                 || symbols.sh_link >= header.e_shnum)
                continue;

            const auto strings = section (symbols.sh_link);

            if (! fits (symbols.sh_offset, symbols.sh_size) || ! fits (strings.sh_offset, strings.sh_size))
                failure ("module has a malformed dynamic symbol table");

            // The loop stops once a whole Elf64_Sym no longer fits, so a trailing partial entry is
            // ignored.
            for (uint64_t offset = 0; offset + sizeof (Elf64_Sym) <= symbols.sh_size; offset += sizeof (Elf64_Sym))
            {
                Elf64_Sym sym;
                std::memcpy (&sym, base + symbols.sh_offset + offset, sizeof (sym));

                const auto binding = ELF64_ST_BIND (sym.st_info);
                const auto visibility = ELF64_ST_VISIBILITY (sym.st_other);

                // Skipping names whose offset is at or past the string table's end keeps name
                // inside the checked range.
                if (sym.st_shndx == SHN_UNDEF || sym.st_name >= strings.sh_size
                     || (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE)
                     || (visibility != STV_DEFAULT && visibility != STV_PROTECTED))
                    continue;

                const auto* name = reinterpret_cast<const char*> (base + strings.sh_offset + sym.st_name);
                const auto maxLength = strings.sh_size - sym.st_name;
                // strnlen stops at the table's end when a name has no terminating zero. The set
                // drops duplicate names and keeps them sorted, which fixes the --all order.
                names.insert (std::string (name, strnlen (name, maxLength)));
            }
        }

        return names;
    }
}

std::vector<OptionDef> exportsOptions()
{
    return { { "all", false } };
}

void runExports (const Arguments& args)
{
    const auto location = locateBundle (args.bundle());

    // A module that cannot be loaded is a failure even if its symbol table looks
    // right: the host could never reach those symbols.
    probeModule (location);

    const auto symbols = definedDynamicSymbols (location.module);

    output::line ("module", location.moduleRelativePath);

    for (const char* entry : { "GetPluginFactory", "ModuleEntry", "ModuleExit" })
        output::line (entry, symbols.count (entry) != 0 ? "present" : "absent");

    output::line ("definedDynamicSymbols", (int64_t) symbols.size());

    if (args.has ("all"))
        for (auto& name : symbols)
            output::line ("symbol", name);
}

} // namespace ombrelhost
