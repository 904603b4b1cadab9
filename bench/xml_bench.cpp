// Reading and writing a model-like XML document of about 50 MB: the own XML
// layer against libxml2 and pugixml on the same bytes. Prints the ratios to the
// fastest yardstick and the memory the own tree holds.

#include "persistence/AX_XmlGenerator.h"
#include "persistence/AX_XmlParser.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <unistd.h>

namespace {

// About 50 MiB. Build() stops only between top-level packages, so the finished text is somewhat
// longer than this.
constexpr std::size_t kTargetSize = 50u * 1024 * 1024;

// Writes the text straight into one string, without any XML library, so no contender shapes its
// own input. The content depends only on fixed loops and a counter, so each run of the program
// measures the same bytes.
class ModelText
{
public:
    std::string Build()
    {
        // The extra mebibyte leaves room for the last top-level package, which may start just
        // below the target, so the string need not be reallocated and copied at 50 MB.
        m_out.reserve(kTargetSize + 1024 * 1024);
        Line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        Line(0, "<xmi:XMI xmi:version=\"2.1\" xmlns:uml=\"http://schema.omg.org/spec/UML/2.1\" "
                "xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\">");
        Line(1, "<xmi:Documentation exporter=\"Korvanta\" exporterVersion=\"6.1 (build 100)\"/>");
        Line(1, "<uml:Model xmi:type=\"uml:Model\" xmi:id=\"" + Id() + "\" name=\"Bench model\">");
        int package = 0;
        while (m_out.size() < kTargetSize)
            Package(2, ++package, 0);
        Line(1, "</uml:Model>");
        Line(0, "</xmi:XMI>");
        // A plain return of a member would copy the 50 MB. The move leaves m_out without its text,
        // so a builder serves for one Build() only.
        return std::move(m_out);
    }

private:
    void Line(int depth, const std::string& text)
    {
        // One space per level, the same indentation PugiSave asks for, which keeps the written
        // output close in size to the input.
        m_out.append(static_cast<std::size_t>(depth), ' ');
        m_out += text;
        m_out += "\r\n";
    }

    // Gives an id in the form of a UUID. The counter starts at 1, so the first id is
    // kv:9e3779b1-0001-4001-a007-000000009e37. The modulos keep the first four groups within their
    // widths; the last group, a plain multiple of the counter, is what makes the ids distinct.
    std::string Id()
    {
        // An id takes 39 characters and the terminator: 3 for the prefix, 32 hex digits and 4
        // hyphens.
        char buffer[48];
        const unsigned long n = ++m_id;
        std::snprintf(buffer, sizeof buffer, "kv:%08lx-%04lx-4%03lx-a%03lx-%012lx", n * 2654435761ul % 0xffffffffu,
                      n % 0xffff, n % 0xfff, (n * 7) % 0xfff, n * 40503ul);
        return buffer;
    }

    // Recurses through levels 0, 1 and 2, so one top-level call writes 1 + 3 + 9 = 13 packages
    // with 12 classes each, 156 classes in all. Names repeat between siblings' children; the ids
    // do not.
    void Package(int depth, int number, int level)
    {
        // The literal is split before the final e because a hex escape takes in as many hex digits
        // as follow, and e is one. The same holds for the b in the operation body further down.
        Line(depth, "<packagedElement xmi:type=\"uml:Package\" xmi:id=\"" + Id() + "\" name=\"Paket " +
                        std::to_string(number) + " Gr\xC3\xB6\xC3\x9F" "e\" visibility=\"public\">");
        for (int c = 0; c < 12; ++c)
            Class(depth + 1, c);
        if (level < 2) {
            for (int p = 0; p < 3; ++p)
                Package(depth + 1, p, level + 1);
        }
        Line(depth, "</packagedElement>");
    }

    void Class(int depth, int number)
    {
        const std::string name = "Kunde_\xC3\xA4" + std::to_string(number);
        Line(depth, "<packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + Id() + "\" name=\"" + name +
                        "\" visibility=\"public\" isAbstract=\"false\" isLeaf=\"false\">");
        // Mixes named, decimal and hexadecimal references with raw UTF-8 in one attribute value,
        // so the parsers have to decode and the writers have to escape again.
        Line(depth + 1, "<ownedComment xmi:type=\"uml:Comment\" xmi:id=\"" + Id() +
                            "\" body=\"Stores the &lt;customer&gt; &amp; its orders.&#10;Caf&#xE9; "
                            "\xE2\x82\xAC &quot;quoted&quot;\"/>");
        for (int a = 0; a < 6; ++a) {
            // The type takes a fresh id from the counter, so it matches no element in the
            // document. That is enough here, since the text only has to look like a model to an
            // XML parser.
            Line(depth + 1, "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"" + Id() + "\" name=\"attr" +
                                std::to_string(a) + "\" visibility=\"private\" type=\"" + Id() +
                                "\" isStatic=\"false\" isReadOnly=\"false\" aggregation=\"none\"/>");
        }
        for (int o = 0; o < 3; ++o) {
            Line(depth + 1, "<ownedOperation xmi:type=\"uml:Operation\" xmi:id=\"" + Id() + "\" name=\"op" +
                                std::to_string(o) + "\" visibility=\"public\" isQuery=\"false\">");
            Line(depth + 2, "<ownedParameter xmi:type=\"uml:Parameter\" xmi:id=\"" + Id() +
                                "\" name=\"return\" direction=\"return\" type=\"" + Id() + "\"/>");
            Line(depth + 2, "<ownedParameter xmi:type=\"uml:Parameter\" xmi:id=\"" + Id() +
                                "\" name=\"value\" direction=\"in\" type=\"" + Id() + "\"/>");
            // Element text with escapes and line breaks inside it, in contrast to the attribute
            // values that make up most of the document. XML has a parser turn each CR LF pair in
            // it into a single LF.
            Line(depth + 2, "<body>if (a &lt; b &amp;&amp; c &gt; 0)\r\n    return \"\xC3\x9C" "bersicht\";"
                            "\r\nreturn 0;</body>");
            Line(depth + 1, "</ownedOperation>");
        }
        Line(depth + 1, "<xmi:Extension extender=\"Korvanta\">");
        Line(depth + 2, "<taggedValue tag=\"__K_generate\" value=\"true\"/>");
        Line(depth + 2, "<taggedValue tag=\"__K_sourcefile\" value=\"src/kunde.cpp\"/>");
        Line(depth + 1, "</xmi:Extension>");
        Line(depth, "</packagedElement>");
    }

    std::string m_out;
    unsigned long m_id = 0;
};

const std::string& Text()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // main makes that first call before the benchmarks run, which keeps the building out of the
    // timings.
    static const std::string text = ModelText().Build();
    return text;
}

// An output stream that collects into one string, the same sink for every writer.
class StringBuffer : public std::streambuf
{
public:
    // Sets up no put area, so nothing is buffered here: blocks go through xsputn and single
    // characters through overflow. The string is only referenced and must outlive the buffer.
    explicit StringBuffer(std::string& text) : m_text(text) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize n) override
    {
        m_text.append(data, static_cast<std::size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof())
            m_text += static_cast<char>(c);
        return c;
    }

private:
    std::string& m_text;
};

// Left behind by the latest OwnParse run for main to print. They stay 0 when no own parse
// succeeded, for example when a filter leaves it out, and main then skips the line.
std::size_t g_ownTreeBytes = 0;
std::size_t g_ownSourceBytes = 0;

void OwnParse(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        // The braces matter: with parentheses this line would declare a function taking a string
        // named text. The copy is made inside the timed loop because the parser is handed a string
        // of its own.
        AX_XmlParser parser{std::string(text)};
        auto document = parser.Parse();
        if (!document) {
            // SkipWithError does not leave the loop by itself, hence the break. RatioReporter
            // passes over runs marked this way.
            state.SkipWithError("own parse failed");
            break;
        }
        g_ownSourceBytes = text.size();
        // The text size is taken off to leave the tree alone; main adds it back for its second
        // figure.
        g_ownTreeBytes = document->GetMemoryUsed() - text.size();
        benchmark::DoNotOptimize(document.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void PugiParse(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses a private copy and leaves the shared text untouched, so the time
        // includes a copy, as in OwnParse.
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        if (!result) {
            state.SkipWithError("pugixml parse failed");
            break;
        }
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Libxml2Parse(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        // XML_PARSE_HUGE lifts libxml2's built-in size limits and XML_PARSE_NONET keeps it off the
        // network. The length parameter is an int, which 50 MB fits easily.
        xmlDoc* document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "bench.xml", nullptr,
                                         XML_PARSE_NONET | XML_PARSE_HUGE);
        if (!document) {
            state.SkipWithError("libxml2 parse failed");
            break;
        }
        // Freed inside the loop, so the time covers tearing down the tree, as it does for the
        // other two parsers, whose documents are destroyed at the end of each iteration.
        xmlFreeDoc(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void OwnWrite(benchmark::State& state)
{
    // Parsing once before the loop keeps it out of the write time. The parser stays in scope as
    // long as the document does.
    AX_XmlParser parser{std::string(Text())};
    const auto document = parser.Parse();
    std::string out;
    for (auto _ : state) {
        // clear() keeps the capacity, so only the first iterations pay for growing the string.
        out.clear();
        StringBuffer buffer(out);
        std::ostream stream(&buffer);
        WriteXmlDocument(*document, stream);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}

void PugiSave(benchmark::State& state)
{
    pugi::xml_document document;
    document.load_buffer(Text().data(), Text().size());
    std::string out;
    for (auto _ : state) {
        out.clear();
        StringBuffer buffer(out);
        std::ostream stream(&buffer);
        document.save(stream, " ");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}

void Libxml2Dump(benchmark::State& state)
{
    xmlDoc* document = xmlReadMemory(Text().data(), static_cast<int>(Text().size()), "bench.xml", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_HUGE);
    int size = 0;
    for (auto _ : state) {
        xmlChar* memory = nullptr;
        // libxml2 allocates the output itself instead of using the shared sink, so each iteration
        // has to release it with xmlFree. The last argument asks for indented output.
        xmlDocDumpFormatMemory(document, &memory, &size, 1);
        benchmark::DoNotOptimize(memory);
        xmlFree(memory);
    }
    xmlFreeDoc(document);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}

// The own parse once more, after libxml2 and pugixml have built and freed
// their trees in this process: it must cost what it cost first.
void OwnParseAfterOthers(benchmark::State& state)
{
    // Also overwrites the two memory figures, with values from the same text.
    OwnParse(state);
}

// Ratios come from the medians of five repetitions, which a busy machine
// disturbs far less than single runs.
BENCHMARK(OwnParse)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PugiParse)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
// One parse per repetition, so this median rests on three single parses.
BENCHMARK(Libxml2Parse)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
// Benchmarks run in the order of registration, so this line has to stay below the pugixml and
// libxml2 parses to measure what it is meant to.
BENCHMARK(OwnParseAfterOthers)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OwnWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PugiSave)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Libxml2Dump)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// Keeps the median time per iteration of every benchmark for the ratios (the
// single run's time when a benchmark is not repeated).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // The bare function name, without the suffixes for minimum time and repetitions that
            // the full name carries, so main can look it up as "OwnParse".
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_times[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                m_times[name] = run.GetAdjustedRealTime();
        }
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
    // Gives 0 for a benchmark that did not run or failed, which the ratios in main treat as no
    // result.
    double Time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_times;
};

// Bytes the tree holds when a file is opened the way the model file manager
// opens it: read through a descriptor into the buffer the reader keeps.
double OpenPathTreeRatio()
{
    // A writable array, because mkstemp replaces the six X characters with the name it picked.
    char path[] = "/tmp/kv_bench_xml_XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0 || !TextFile::WriteDescriptor(fd, Text())) {
        if (fd >= 0)
            ::close(fd);
        return 0.0;
    }
    std::string bytes;
    // The result is only stored here, so that the descriptor is closed and the file removed before
    // a failed read returns.
    const bool read = TextFile::ReadDescriptor(fd, bytes);
    ::close(fd);
    ::unlink(path);
    if (!read)
        return 0.0;
    // The bytes are moved in, so the text is not held twice. Unlike the figure from OwnParse, the
    // ratio below counts everything GetMemoryUsed reports, with nothing taken off.
    AX_XmlParser parser(std::move(bytes));
    const auto document = parser.Parse();
    return document ? static_cast<double>(document->GetMemoryUsed()) / static_cast<double>(Text().size()) : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    // Fresh memory costs a page fault per page, which on some virtual machines
    // takes longer than parsing the page. Freed memory stays in the process, so
    // every contender measures its own work rather than the kernel's.
    mallopt(M_MMAP_MAX, 0);
    // 1 GiB, above the 512 MiB block allocated next, so freeing that block does not hand its pages
    // back to the system.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    {
        // Fault in enough heap for every contender's largest tree up front, so
        // the first one measured does not pay for the others.
        std::string warm(512u * 1024 * 1024, ' ');
        // Filling the string with spaces touches its pages; this call keeps the compiler from
        // dropping the unused string.
        benchmark::DoNotOptimize(warm.data());
    }
    benchmark::Initialize(&argc, argv);
    std::printf("Document: %.1f MB\n", static_cast<double>(Text().size()) / (1024.0 * 1024.0));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Time of the first over time of the second: 300 ms against 100 ms gives 3.00. A missing time
    // on either side gives 0.00 rather than a division by zero.
    auto ratio = [&](const char* own, const char* other) {
        const double o = reporter.Time(other);
        return o > 0 ? reporter.Time(own) / o : 0.0;
    };
    const double fileSize = static_cast<double>(Text().size());
    std::printf("\nown parse / pugixml parse: %.2f (target at most 4)\n", ratio("OwnParse", "PugiParse"));
    std::printf("own parse / libxml2 parse: %.3f\n", ratio("OwnParse", "Libxml2Parse"));
    std::printf("own parse after libxml2 and pugixml / own parse first: %.2f (1 is unchanged)\n",
                ratio("OwnParseAfterOthers", "OwnParse"));
    std::printf("own write / pugixml save:  %.2f (target at most 1)\n", ratio("OwnWrite", "PugiSave"));
    std::printf("own write / libxml2 dump:  %.2f\n", ratio("OwnWrite", "Libxml2Dump"));
    if (g_ownTreeBytes > 0) {
        std::printf("own tree: %.2f x file size without the kept file text, %.2f x with it "
                    "(target at most 2)\n",
                    static_cast<double>(g_ownTreeBytes) / fileSize,
                    static_cast<double>(g_ownTreeBytes + g_ownSourceBytes) / fileSize);
    }
    // Measured separately from the benchmarks, so it is printed whatever filter was given. A
    // failure on the way shows as 0.00.
    std::printf("own tree on the open path (file read through a descriptor): %.2f x file size "
                "(target at most 2)\n",
                OpenPathTreeRatio());
    // The targets are only printed for the reader; missing one does not change the exit code.
    return 0;
}
