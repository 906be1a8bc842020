#include "passlinedocument.h"

#include "textcells.h"

#include <array>

namespace PassLineDocument {

namespace {

// Where the columns stand, in half-width cells from the left margin.
constexpr int UniversityHeadCell = 2;
constexpr int FacultyHeadCell = 20;
constexpr int SubjectsHeadCell = 38;
constexpr int PassLineHeadCell = 100;
constexpr int UniversityCell = 4;
constexpr int FacultyCell = 22;
constexpr int SubjectCell = 34;
constexpr int PassLineCell = 110;

// The subject lines, by key: H1-H5 geography-history/civics, M1-M4
// mathematics, S1-S7 science.
enum class Subjects { H1, H2, H3, H4, H5, M1, M2, M3, M4, S1, S2, S3, S4, S5, S6, S7 };

using S = Subjects;

constexpr std::array<QStringView, 16> SubjectLines{{
    u"地歴　―　世B、日B、地理Bから１つ",
    u"地歴・公民　―　世B、日B、地理B、現社、政経、倫理から１つ",
    u"地歴・公民　―　計９科目から１つ",
    u"地歴・公民　―　世B、日B、地理B、現社から１つ",
    u"地歴・公民　―　世B、日B、地理A、地理B、現社、政経、倫理から１つ",
    u"数　―　数ⅠAは必須、数ⅡB、工、簿、情報から１つ",
    u"数　―　数Ⅰ、数ⅠAから１つ、数ⅡB、工、簿、情報から１つ",
    u"数　―　数ⅠA必須、数ⅡB、工、簿、情報から１つ",
    u"数　―　数ⅠA、数ⅡB",
    u"理　―　物B、化B、生B、地学Bから１つ",
    u"理　―　物B、生Bから１つ、化B、地学Bから１つ",
    u"理　―　物B、生B、化Bから１つ",
    u"理　―　総理、物B、化B、生B、地学Bから１つ",
    u"理　―　総理、物B、化Bから１つ",
    u"理　―　総理、物B、化B、生Bから１つ",
    u"理　―　物B、化B",
}};

struct Entry
{
    QStringView university;
    QStringView faculty;
    Subjects history;
    Subjects maths;
    Subjects science;
    QStringView passLine; // full-width digits, "．" and "％"
};

constexpr std::array<Entry, 21> Entries{{
    {u"北海道", u"法", S::H1, S::M1, S::S1, u"８０．３％"},
    {u"北海道", u"工", S::H2, S::M1, S::S1, u"８１．５％"},
    {u"北海道", u"医", S::H2, S::M1, S::S2, u"９１．７％"},
    {u"東北", u"法", S::H1, S::M1, S::S1, u"８６．９％"},
    {u"東北", u"工", S::H3, S::M1, S::S1, u"８５．０％"},
    {u"東北", u"医", S::H4, S::M1, S::S3, u"９２．９％"},
    {u"東京", u"法", S::H3, S::M1, S::S1, u"９２．１％"},
    {u"東京", u"工", S::H3, S::M1, S::S1, u"９２．５％"},
    {u"東京", u"医", S::H3, S::M1, S::S1, u"９６．０％"},
    {u"名古屋", u"法", S::H2, S::M2, S::S4, u"８５．５％"},
    {u"名古屋", u"工", S::H3, S::M2, S::S5, u"８７．０％"},
    {u"名古屋", u"医", S::H2, S::M3, S::S6, u"９３．４％"},
    {u"京都", u"法", S::H1, S::M4, S::S7, u"８９．２％"},
    {u"京都", u"工", S::H1, S::M1, S::S1, u"８９．４％"},
    {u"京都", u"医", S::H5, S::M1, S::S1, u"９５．０％"},
    {u"大阪", u"法", S::H2, S::M3, S::S4, u"８８．１％"},
    {u"大阪", u"工", S::H3, S::M1, S::S4, u"８８．１％"},
    {u"大阪", u"医", S::H3, S::M1, S::S1, u"９３．５％"},
    {u"九州", u"法", S::H4, S::M3, S::S4, u"８６．７％"},
    {u"九州", u"工", S::H4, S::M3, S::S4, u"８４．０％"},
    {u"九州", u"医", S::H4, S::M3, S::S4, u"９４．０％"},
}};

// Every entry starts with the same Japanese-language line and ends with the
// foreign-language line.
constexpr QStringView JapaneseLine = u"国　―　国語Ⅰ・Ⅱ";
constexpr QStringView ForeignLanguageLine = u"外";

QString atSubjectCell(QStringView subject)
{
    return CellLine().at(SubjectCell, subject).text();
}

QStringView subjectLine(Subjects key)
{
    return SubjectLines.at(std::size_t(key));
}

} // namespace

QStringList lines()
{
    QStringList document;
    document << CellLine()
                        .at(UniversityHeadCell, u"旧帝国大学")
                        .at(FacultyHeadCell, u"学部名")
                        .at(SubjectsHeadCell, u"受験科目")
                        .at(PassLineHeadCell, u"合格ライン（１科目平均）")
                        .text();
    document << QString();

    QStringView previousUniversity;
    for (const Entry &entry : Entries) {
        // The university is named on its first faculty only.
        CellLine first;
        if (entry.university != previousUniversity)
            first.at(UniversityCell, entry.university);
        previousUniversity = entry.university;
        first.at(FacultyCell, entry.faculty).at(SubjectCell, JapaneseLine).at(PassLineCell, entry.passLine);

        document << first.text();
        document << atSubjectCell(subjectLine(entry.history));
        document << atSubjectCell(subjectLine(entry.maths));
        document << atSubjectCell(subjectLine(entry.science));
        document << atSubjectCell(ForeignLanguageLine);
        document << QString();
    }
    return document;
}

QString text()
{
    return lines().join(QLatin1Char('\n'));
}

} // namespace PassLineDocument
