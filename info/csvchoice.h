// The two column lists of the CSV options dialog: the columns not chosen, in number order, and the
// chosen ones in output order, with the moves of its four buttons and the selection each leaves.
#pragma once

#include <array>
#include <vector>

class CCsvChoice {
public:
    // chosen: the column numbers in order, ended by the first 0 (numbers outside 1 to 14 and
    // repeats are dropped).
    explicit CCsvChoice(const std::vector<int>& chosen);

    const std::vector<int>& GetAvailable() const { return m_vecAvailable; }
    const std::vector<int>& GetChosen() const { return m_vecChosen; }
    // The selected row of each list; -1 when the list is empty.
    int GetAvailableSelection() const { return m_nAvailable; }
    int GetChosenSelection() const { return m_nChosen; }
    void SelectAvailable(int row);
    void SelectChosen(int row);

    // ">": the selected available column to the end of the chosen ones.
    void MoveSelected();
    // ">>": every available column to the end of the chosen ones, in their order.
    void MoveAll();
    // "<": the selected chosen column back among the available ones, at its place by number.
    void ReturnSelected();
    // "<<": no column chosen.
    void ReturnAll();

    // The 15 stored values: the chosen columns followed by zeros.
    std::array<int, 15> GetStoredColumns() const;

private:
    std::vector<int> m_vecAvailable;
    std::vector<int> m_vecChosen;
    int m_nAvailable = -1;
    int m_nChosen = -1;
};
