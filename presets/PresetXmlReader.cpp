#include "presets/PresetXmlReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "presets/PresetTree.h"

namespace ombrel
{
namespace
{
// Builds the document from expat's callbacks. expat keeps its own stack of open
// elements on the heap; the builder only counts the depth and knows from it and the
// root which elements are records.
class DocumentBuilder
{
public:
    explicit DocumentBuilder (XML_Parser p) : parser (p)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetStartDoctypeDeclHandler (parser, startDoctype);
        XML_SetEntityDeclHandler (parser, entityDeclaration);
    }

    PresetDocument take() { return failed ? PresetDocument() : std::move (document); }

private:
    static DocumentBuilder& of (void* userData) { return *static_cast<DocumentBuilder*> (userData); }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        of (userData).start (name, attributes);
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        --of (userData).depth;
    }

    // A document type declaration is where entities are declared and external
    // definitions named: no preset has one, so the document is refused at its start.
    static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        of (userData).refuse();
    }

    // Entities can only be declared inside a document type declaration, which is
    // refused first; this closes the door a second time.
    static void XMLCALL entityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
                                           const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        of (userData).refuse();
    }

    void refuse()
    {
        if (! failed)
        {
            failed = true;
            XML_StopParser (parser, XML_FALSE);
        }
    }

    void start (const char* name, const char** attributes)
    {
        // expat may deliver a callback or two after parsing was stopped.
        if (failed)
            return;

        if (++depth > maxXmlNesting)
            return refuse();

        int numAttributes = 0;
        while (attributes[2 * numAttributes] != nullptr)
            if (++numAttributes > maxXmlAttributes)
                return refuse();

        const bool isPreset = std::strcmp (name, presetTreeType) == 0;

        if (depth == 1)
        {
            if (isPreset)
            {
                document.kind = PresetDocument::Kind::preset;
                document.presets.push_back (presetFromXmlAttributes (attributes));
            }
            else if (std::strcmp (name, "PRESETBANK") == 0)
            {
                document.kind = PresetDocument::Kind::bank;
            }
            else
            {
                refuse(); // not a preset document: nothing more to read
            }
        }
        else if (depth == 2 && isPreset && document.kind == PresetDocument::Kind::bank)
        {
            document.presets.push_back (presetFromXmlAttributes (attributes));
        }
    }

    XML_Parser parser;
    PresetDocument document;
    int depth = 0;
    bool failed = false;
};

struct ParserDeleter
{
    void operator() (XML_Parser p) const noexcept { XML_ParserFree (p); }
};

// Closes a descriptor when it goes out of scope.
struct Descriptor
{
    explicit Descriptor (int d) noexcept : fd (d) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    int fd;
};

// Reads at most maxBytes + 1 bytes so that an oversized file is recognised without
// reading all of it. Only regular files: stat before opening keeps FIFOs and devices
// from ever being opened (opening some devices has effects of its own); O_NONBLOCK
// keeps an entry swapped for a FIFO in between from blocking the open, and fstat on
// the descriptor then refuses it.
bool readRegularFile (const juce::File& file, juce::int64 maxBytes, std::vector<char>& out)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return false;

    struct stat info {};
    if (::stat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    const Descriptor descriptor (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (descriptor.fd < 0 || ::fstat (descriptor.fd, &info) != 0 || ! S_ISREG (info.st_mode))
        return false;

    // The size the file claims is a hint only: room for one byte more lets the end of
    // the file show as a short read, and a file that has grown since is still read
    // in full up to the limit.
    const auto limit = (size_t) maxBytes + 1;
    out.resize (std::min (limit, (size_t) std::max<off_t> (info.st_size, 0) + 1));
    size_t used = 0;

    for (;;)
    {
        if (used == out.size())
        {
            if (used >= limit)
                return false;
            out.resize (std::min (limit, 2 * used + 65536));
        }

        ssize_t n;
        do
            n = ::read (descriptor.fd, out.data() + used, out.size() - used);
        while (n < 0 && errno == EINTR);

        if (n < 0)
            return false;

        if (n == 0)
        {
            out.resize (used);
            return true;
        }

        used += (size_t) n;
    }
}
} // namespace

PresetDocument parsePresetDocument (const char* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return {};

    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser (XML_ParserCreate (nullptr));
    if (parser == nullptr)
        return {};

    // No parameter entities and no external entities: expat's defaults, kept explicit.
    XML_SetParamEntityParsing (parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    DocumentBuilder builder (parser.get());

    // The whole document in one call, so that expat scans every token once (fed in
    // pieces, expat before 2.6 scans a token that spans many pieces again from its
    // start for each piece).
    if (XML_Parse (parser.get(), data, (int) size, XML_TRUE) != XML_STATUS_OK)
        return {};

    return builder.take();
}

PresetDocument readPresetDocument (const juce::File& file, juce::int64 maxBytes)
{
    std::vector<char> data;
    if (maxBytes < 0 || ! readRegularFile (file, maxBytes, data))
        return {};

    return parsePresetDocument (data.data(), data.size());
}
} // namespace ombrel
