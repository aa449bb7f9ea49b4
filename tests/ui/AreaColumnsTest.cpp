/*
 * Tests AreaColumns, a four-column region, province, city and area selection read from a JSON
 * list. It covers the starting rows, selecting a row and restarting the columns below it,
 * presetting from names, unreadable lists, and the region list shipped in resources.
 */
#include "kit/foundation/Plist.h"
#include "ui/AreaColumns.h"

#include <gtest/gtest.h>

using kit::Json;

namespace {

// Two regions; 东莞市 has no areas.
const Json regions = Json::parse(R"([
  {"region":"华北","provinces":[
     {"province":"北京市","cities":[{"city":"市辖区","areas":["东城区","西城区"]}]},
     {"province":"河北省","cities":[{"city":"石家庄市","areas":["长安区"]},{"city":"唐山市","areas":["路南区","路北区"]}]}]},
  {"region":"华南","provinces":[
     {"province":"广东省","cities":[{"city":"广州市","areas":["荔湾区"]},{"city":"东莞市","areas":[]}]}]}
])");

// The title of the selected row in each of the four columns, for comparing whole selections at
// once.
std::vector<std::string> shown(const AreaColumns& columns) {
    std::vector<std::string> titles;
    for (int column = 0; column < AreaColumns::columnCount; ++column)
        titles.push_back(columns.title(column, columns.selectedRow(column)));
    return titles;
}

}  // namespace

TEST(AreaColumns, StartsAtTheFirstEntries) {
    AreaColumns columns(regions);
    EXPECT_EQ(shown(columns), (std::vector<std::string>{"华北", "北京市", "市辖区", "东城区"}));
    EXPECT_EQ(columns.locate().description(), "华北 北京市 市辖区 东城区");
    // Two regions in column 0, and 市辖区's two areas in column 3.
    EXPECT_EQ(columns.rowCount(0), 2);
    EXPECT_EQ(columns.rowCount(3), 2);
}

TEST(AreaColumns, TurningAColumnRestartsTheColumnsBelow) {
    AreaColumns columns(regions);
    // Province row 1 is 河北省, city row 1 is 唐山市 and area row 1 is 路北区.
    columns.select(1, 1);
    columns.select(2, 1);
    columns.select(3, 1);
    EXPECT_EQ(columns.locate().description(), "华北 河北省 唐山市 路北区");
    // Turning the region moves province, city and area back to row 0 of the new region.
    columns.select(0, 1);
    EXPECT_EQ(shown(columns), (std::vector<std::string>{"华南", "广东省", "广州市", "荔湾区"}));
    EXPECT_EQ(columns.locate().description(), "华南 广东省 广州市 荔湾区");
    // City row 1 of 广东省 is 东莞市, whose empty areas leave column 3 without rows.
    columns.select(2, 1);
    EXPECT_EQ(columns.rowCount(3), 0);
    EXPECT_EQ(columns.locate().area, "");
    EXPECT_EQ(columns.locate().description(), "华南 广东省 东莞市") << "three names without an area";
    columns.select(0, 7);
    EXPECT_EQ(columns.locate().region, "华南") << "a row past the end is ignored";
}

TEST(AreaColumns, PresetTable) {
    struct Case {
        std::vector<std::string> names;
        const char* description;
    };
    // Names are matched column by column. An unmatched name, or a missing one, takes row 0 of its
    // column and of every column below.
    const Case cases[] = {
        {{"华北", "河北省", "唐山市", "路北区"}, "华北 河北省 唐山市 路北区"},
        {{"华南", "广东省", "东莞市"}, "华南 广东省 东莞市"},
        {{"请选择"}, "华北 北京市 市辖区 东城区"},
        {{}, "华北 北京市 市辖区 东城区"},
        // Short arrays are read only as far as they go.
        {{"华北", "河北省"}, "华北 河北省 石家庄市 长安区"},
        {{"华北", "河北省", "唐山市"}, "华北 河北省 唐山市 路南区"},
        // A matched region never keeps the first region's cities and areas.
        {{"华南", "不存在", "不存在", "不存在"}, "华南 广东省 广州市 荔湾区"},
        {{"不存在", "广东省", "东莞市"}, "华北 北京市 市辖区 东城区"},
        {{"华南", "广东省", "广州市", "不存在"}, "华南 广东省 广州市 荔湾区"},
    };
    // Each case starts from new columns, so no selection carries over from the previous case.
    for (const auto& c : cases) {
        AreaColumns columns(regions);
        columns.preset(c.names);
        EXPECT_EQ(columns.locate().description(), c.description) << ::testing::PrintToString(c.names);
        // The columns shown and the names in locate() must agree for every preset.
        EXPECT_EQ(shown(columns), std::vector<std::string>({columns.locate().region, columns.locate().province,
                                                            columns.locate().city, columns.locate().area}));
    }
}

TEST(AreaColumns, PresetWithAnEarlierDescriptionSelectsTheSameRows) {
    AreaColumns chosen(regions);
    chosen.select(0, 0);
    chosen.select(1, 1);
    chosen.select(2, 1);
    chosen.select(3, 1);
    AreaColumns again(regions);
    again.preset({"华北", "河北省", "唐山市", "路北区"});
    for (int column = 0; column < AreaColumns::columnCount; ++column)
        EXPECT_EQ(again.selectedRow(column), chosen.selectedRow(column));
}

TEST(AreaColumns, UnreadableListsShowEmptyColumnsAndNames) {
    // A null list, a string, an empty array, and entries whose fields have wrong types.
    for (const Json& list : {Json(), Json("x"), Json::array(), Json::parse(R"([{"provinces":7},{"region":3}])")}) {
        AreaColumns columns(list);
        columns.preset({"华北", "北京市", "市辖区", "东城区"});
        columns.select(1, 0);
        for (int column = 1; column < AreaColumns::columnCount; ++column)
            EXPECT_EQ(columns.rowCount(column), 0) << list.dump();
        EXPECT_EQ(columns.locate().region, "") << list.dump();
        // No missing name may appear in the description as the text "null".
        EXPECT_EQ(columns.locate().description().find("null"), std::string::npos) << list.dump();
    }
}

TEST(AreaColumns, ShippedRegionListIsUsable) {
    // SHOP_SOURCE_DIR is the source tree, so this reads the list the program ships.
    const auto list = kit::Plist::read(std::string(SHOP_SOURCE_DIR) + "/resources/AreaPlist.plist");
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->is_array());
    ASSERT_GE(list->size(), 8u);
    bool cityWithoutAreas = false;
    // A name is usable only when it is a non-empty string containing none of space, &, +, #, %, ',
    // " or =.
    auto usable = [](const Json& name) {
        return name.is_string() && !name.get<std::string>().empty() &&
               name.get<std::string>().find_first_of(" &+#%'\"=") == std::string::npos;
    };
    for (const Json& region : *list) {
        ASSERT_TRUE(usable(region["region"]));
        ASSERT_FALSE(region["provinces"].empty());
        for (const Json& province : region["provinces"]) {
            ASSERT_TRUE(usable(province["province"]));
            ASSERT_FALSE(province["cities"].empty());
            for (const Json& city : province["cities"]) {
                ASSERT_TRUE(usable(city["city"]));
                // At least one city in the shipped list must have no areas, so the three-name case
                // can occur.
                cityWithoutAreas = cityWithoutAreas || city["areas"].empty();
                for (const Json& area : city["areas"]) ASSERT_TRUE(usable(area)) << area;
            }
        }
    }
    EXPECT_TRUE(cityWithoutAreas);
    AreaColumns columns(*list);
    columns.preset({"华南", "广东省", "东莞市"});
    EXPECT_EQ(columns.locate().description(), "华南 广东省 东莞市");
}
