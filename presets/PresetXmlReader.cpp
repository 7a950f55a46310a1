#include "presets/PresetXmlReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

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
            else if (std::strcmp (name, presetBankTreeType) == 0)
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
            if (document.presets.size() >= (size_t) maxBankPresets)
                return refuse();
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

using Parser = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

Parser createParser()
{
    Parser parser (XML_ParserCreate (nullptr));

    // No parameter entities and no external entities: expat's defaults, kept explicit.
    if (parser != nullptr)
        XML_SetParamEntityParsing (parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    return parser;
}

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

// Opens a regular file for reading; -1 for anything else. stat before opening keeps
// FIFOs and devices from ever being opened (opening some devices has effects of its
// own); O_NONBLOCK keeps an entry swapped for a FIFO in between from blocking the
// open, and fstat on the descriptor then refuses it.
int openRegularFile (const juce::File& file, off_t& claimedSize)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return -1;

    struct stat info {};
    if (::stat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return -1;

    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        return -1;
    }

    claimedSize = info.st_size;
    return fd;
}
} // namespace

PresetDocument parsePresetDocument (const char* data, std::size_t size)
{
    const auto parser = createParser();
    if (parser == nullptr || size > (std::size_t) std::numeric_limits<int>::max())
        return {};

    DocumentBuilder builder (parser.get());
    if (XML_Parse (parser.get(), data, (int) size, XML_TRUE) != XML_STATUS_OK)
        return {};

    return builder.take();
}

PresetDocument readPresetDocument (const juce::File& file, juce::int64 maxBytes)
{
    off_t claimedSize = 0;
    const Descriptor descriptor (maxBytes >= 0 && maxBytes < std::numeric_limits<int>::max()
                                     ? openRegularFile (file, claimedSize)
                                     : -1);
    if (descriptor.fd < 0)
        return {};

    const auto parser = createParser();
    if (parser == nullptr)
        return {};

    DocumentBuilder builder (parser.get());

    // The file is read into expat's own buffer, in one piece when it is as large as
    // it claims: room for one byte more lets its end show as a short read. expat then
    // scans every token once (fed in many pieces, expat before 2.6 scans a token that
    // spans them again from its start for each piece). A file that has grown since is
    // read on in pieces, up to one byte past the cap, which refuses it.
    const auto limit = (size_t) maxBytes + 1;
    const auto expected = std::min (limit, (size_t) std::max<off_t> (claimedSize, 0) + 1);
    size_t total = 0;

    for (;;)
    {
        const auto wanted = std::min (limit - total, total < expected ? expected - total : (size_t) 65536);
        if (wanted == 0)
            return {};

        auto* buffer = XML_GetBuffer (parser.get(), (int) wanted);
        if (buffer == nullptr)
            return {};

        ssize_t n;
        do
            n = ::read (descriptor.fd, buffer, wanted);
        while (n < 0 && errno == EINTR);

        if (n < 0)
            return {};

        total += (size_t) n;
        if (total > (size_t) maxBytes)
            return {};

        const bool end = n == 0;
        if (XML_ParseBuffer (parser.get(), (int) n, end ? XML_TRUE : XML_FALSE) != XML_STATUS_OK)
            return {};

        if (end)
            return builder.take();
    }
}
} // namespace ombrel
