#pragma once
// A molecule's structure as a table cell carries it: a text in one of a few
// formats, with its weight and the object number it belongs to, and the
// provider that makes the text on demand.
//
// Stand-in decisions:
// - A structure is a copyable value; its provider is shared by
//   boost::shared_ptr, so every copy of a cell asks one provider.
// - Formats: 1 SMILES, 2 MOL, 3 PDB, 4 Tripos MOL2, 5 the molecular library's
//   native object form; 0 is no format.
// - A structure made from a text holds it as SMILES (format 1) with weight 0;
//   it is empty (IsEmpty) exactly when its text is empty and it has no
//   provider.
// - StructureProvider's NeedsUpdate only counts: the host would redraw the
//   structure later, and tests read the count.

#include <boost/shared_ptr.hpp>

#include <string>

namespace Common {

class __attribute__((visibility("default"))) StructureProvider {
public:
    StructureProvider() = default;
    StructureProvider(const StructureProvider&) = default;
    StructureProvider& operator=(const StructureProvider&) = default;
    virtual ~StructureProvider();

    using Format = int;
    // Converts data of one format into another; false when it cannot.
    virtual bool ConvertData(Format from, const std::string& data, Format to, std::string& out) const = 0;
    // The structure's text in a format; false when there is none.
    virtual bool GetData(Format format, std::string& out) const = 0;
    virtual double GetWeight() const = 0;
    // Whether the structure is small enough to be drawn.
    virtual bool IsSuitableForDepiction(Format format) const = 0;

    // Marks the structure that uses the provider for refreshing.
    void NeedsUpdate() const { ++updates_; }
    int GetUpdateCount() const { return updates_; }

private:
    mutable int updates_ = 0;
};

class __attribute__((visibility("default"))) Structure {
public:
    using Format = StructureProvider::Format;
    enum : Format { NoFormat = 0, Smiles = 1, Mol = 2, Pdb = 3, Tripos = 4, Qvx = 5 };

    Structure() = default;
    explicit Structure(const std::string& smiles) : format_(Smiles), data_(smiles) {}
    explicit Structure(Format format, const std::string& data = {}, double weight = 0.0)
        : format_(format), data_(data), weight_(weight)
    {
    }

    Format GetFormat() const { return format_; }
    const std::string& GetData() const { return data_; }
    double GetWeight() const { return weight_; }
    int GetId() const { return id_; }
    void SetId(int id) { id_ = id; }
    void SetData(const std::string& data, Format format, double weight)
    {
        data_ = data;
        format_ = format;
        weight_ = weight;
    }
    const boost::shared_ptr<StructureProvider>& GetProvider() const { return provider_; }
    void SetProvider(const boost::shared_ptr<StructureProvider>& provider) { provider_ = provider; }

    bool IsEmpty() const { return data_.empty() && !provider_; }
    bool IsSmilesFormat() const { return format_ == Smiles; }
    bool IsMolFormat() const { return format_ == Mol; }
    bool IsPdbFormat() const { return format_ == Pdb; }
    bool IsTriposFormat() const { return format_ == Tripos; }
    bool IsQvxFormat() const { return format_ == Qvx; }

private:
    Format format_ = NoFormat;
    std::string data_;
    double weight_ = 0.0;
    int id_ = 0;
    boost::shared_ptr<StructureProvider> provider_;
};

} // namespace Common
