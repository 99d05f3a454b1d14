// Summary information through libgsf: the storage opened read-only, its "\005SummaryInformation"
// stream decoded into document metadata, five string properties taken.
#include "info/summaryinformation.h"

#include <gsf/gsf.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "base/filea.h"

namespace {

// Releases a GObject when it goes out of scope.
template <typename T>
struct tagGOBJECTREF {
    T* p = nullptr;
    ~tagGOBJECTREF()
    {
        if (p)
            g_object_unref(p);
    }
};

std::string StringProperty(GsfDocMetaData* meta, const char* name)
{
    GsfDocProp* prop = gsf_doc_meta_data_lookup(meta, name);
    if (!prop)
        return {};
    const GValue* value = gsf_doc_prop_get_val(prop);
    if (!value || !G_VALUE_HOLDS_STRING(value) || !g_value_get_string(value))
        return {};
    return g_value_get_string(value);
}

// libgsf opens a path with fopen, which waits forever on a named pipe: it gets a stream we
// opened ourselves, which it closes with the input.
GsfInput* OpenInput(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return nullptr;
    }
    GsfInput* input = gsf_input_stdio_new_FILE(path.c_str(), file, FALSE);
    if (!input)
        std::fclose(file);
    return input;
}

void RegisterGsfTypes()
{
    // gsf_init ensures the library's object types and a few boxed ones; the time stamps of
    // the metadata (VT_FILETIME) and the property record are boxed types it leaves lazy.
    gsf_init();
    g_type_ensure(gsf_timestamp_get_type());
    g_type_ensure(gsf_doc_prop_get_type());
}

}  // namespace

void InitOfficeProbe()
{
    static std::once_flag once;
    std::call_once(once, RegisterGsfTypes);
}

std::optional<tagSUMMARYINFORMATION> ReadSummaryInformation(const std::string& path)
{
    // A program that forgot InitOfficeProbe is still safe: the first probe registers the types
    // while any other waits.
    InitOfficeProbe();
    tagGOBJECTREF<GsfInput> input{OpenInput(path)};
    if (!input.p)
        return std::nullopt;
    tagGOBJECTREF<GsfInfile> storage{gsf_infile_msole_new(input.p, nullptr)};
    if (!storage.p)
        return std::nullopt;
    tagSUMMARYINFORMATION summary;
    tagGOBJECTREF<GsfInput> stream{gsf_infile_child_by_name(storage.p, "\005SummaryInformation")};
    if (!stream.p)
        return summary;
    tagGOBJECTREF<GsfDocMetaData> meta{gsf_doc_meta_data_new()};
    if (GError* error = gsf_doc_meta_data_read_from_msole(meta.p, stream.p)) {
        g_error_free(error);
        return summary;
    }
    summary.title = StringProperty(meta.p, GSF_META_NAME_TITLE);
    summary.subject = StringProperty(meta.p, GSF_META_NAME_SUBJECT);
    summary.author = StringProperty(meta.p, GSF_META_NAME_CREATOR);
    summary.keywords = StringProperty(meta.p, GSF_META_NAME_KEYWORDS);
    summary.comments = StringProperty(meta.p, GSF_META_NAME_DESCRIPTION);
    return summary;
}
