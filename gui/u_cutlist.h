#pragma once

// The Cut List window.

#include "_common.h"
#include "tal_detached.h"
#include "u_commonform.h"
#include "u_current_project.h"
#include "u_cutlist_calc.h"
#include "u_packet.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
class TElideLabel;

// The Cut List window: the bin sizes and materials, checked as the user leaves each
// edit and kept in the project record, and the bins tally and cutting lists worked
// out from them. The project file stays open in the Layout window underneath.
class Tfm_CutList : public TCommonForm {
    Q_OBJECT
public:
    explicit Tfm_CutList(CurrentProject& project);
    ~Tfm_CutList() override;

protected:
    void FormActivate() override;
    void FormResize() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shows the fields, the tally and the lists shown in the new units; stores nothing.
    void UnitsChanged() override;

private:
    void FormCreate();
    void miBuyingClick();
    void BuildMenu();
    void AddPacketItems(QMenu* file);
    void BuildOrderPanel();
    void BuildSpecsPanel();
    void BuildWarnPanel();
    void BuildCutListPanel();
    QLineEdit* MakeSpecEdit(QWidget* parent, const QString& name, QRect place, const QString& hint);
    QLineEdit* MakeOutputEdit(QWidget* parent, const QString& name, QPoint place);
    QTextEdit* MakeMemo(QWidget* parent, const QString& name, QRect place);
    // The eight Detailed Specifications edits, in tab order.
    std::array<QLineEdit*, 8> SpecEdits() const;
    // The measurement edits, each with the record field it stores.
    // Places the edits of the Detailed Specifications and their labels for `units`.
    void PlaceSpecFields(Units units);
    std::array<std::pair<QLineEdit*, const TextField<10>*>, 5> MeasurementFields();

    // The exit handler of a Detailed Specifications edit; nullptr for any other control.
    using ExitHandler = void (Tfm_CutList::*)();
    ExitHandler ExitHandlerOf(const QObject* control) const;
    void RunExitHandler(const QObject* control);
    void FocusButton();
    void edBinHighExit();
    void edBinDeepExit();
    void edBinMatExit();
    void edBinThkExit();
    void edDivMatExit();
    void edDivThkExit();
    void edBatMatExit();
    void edBatThkExit();
    void MeasurementExit(QLineEdit* edit, TextField<10>& field, const QLineEdit* material);
    void MaterialExit(QLineEdit* edit, TextField<20>& field);
    template <size_t Capacity>
    void StoreIfChanged(const QLineEdit* edit, TextField<Capacity>& field,
                        const std::string& shown);
    void Refuse(const QString& message, QLineEdit* edit);

    // Whether the edits may be used for a calculation: every measurement reads as a
    // length on the tape, and no required field is zero. The first edit that fails is
    // told to the user and takes the focus.
    bool EditsPass();
    // Works out the lists and saves the record; false when the edits refused it.
    bool btnDoCalcsClick();
    // Colours pnWarn as the project stands: red while its record is not saved.
    void ShowWarnColour();

    // Hands `use` the shop packet of the lists shown, calculated first when the lists are
    // not saved; nothing when the calculation refused the edits or a stock setting cannot be
    // used. The packet is made on a thread of its own, the window answering meanwhile.
    void UsePacketOfLists(std::function<void(const ShopPacket&)> use);
    // Whether a packet is being made: its menu items wait meanwhile.
    void ShowMakingPacket(bool making);
    void miPrintClick();
    void miExportPdfClick();
    void miExportCsvClick();

    void ShowSpecs();
    void ShowBins();
    // Every cutting list, from the edits as they stand; nothing is saved.
    void ShowLists();
    void ShowSides();
    void ShowFronts();
    void ShowBacks();
    void ShowBases();
    void ShowDividers();
    void ShowBatM();
    void ShowBatW();
    void ShowBatB();
    SpecTexts Specs() const;
    // The bins of the project's plan, counted by width in the units shown.
    std::vector<TallyRow> Tally() const;
    // The plan of the rows shown and the fields, read in the units shown.
    Plan ThePlan() const;
    void Display(TElideLabel* label, QLineEdit* output, const CutListing& listing);
    void Display(TElideLabel* label, QTextEdit* output, const CutListing& listing);

    TElideLabel* lbProject;
    QTextEdit* meQty;
    QTextEdit* meWidth;
    QLineEdit* edBinHigh;
    QLineEdit* edBinDeep;
    QLineEdit* edBinMat;
    QLineEdit* edBinThk;
    QLineEdit* edDivMat;
    QLineEdit* edDivThk;
    QLineEdit* edBatMat;
    QLineEdit* edBatThk;
    QWidget* pnWarn;
    QPushButton* btnDoCalcs;
    std::vector<QAction*> packetItems_;
    DetachedWork packetWork_;
    QWidget* pnCutList;
    TElideLabel* lbSide;
    QLineEdit* edSide;
    TElideLabel* lbBatMat;
    QLineEdit* edBatStock;
    TElideLabel* lbBattenW;
    QLineEdit* edBattenW;
    TElideLabel* lbFront;
    QTextEdit* meFront;
    TElideLabel* lbBack;
    QTextEdit* meBack;
    TElideLabel* lbBase;
    QTextEdit* meBase;
    TElideLabel* lbDivider;
    QTextEdit* meDivider;
    TElideLabel* lbBattenB;
    QTextEdit* meBattenB;

    CurrentProject& project;             // owned by the main window
    std::vector<CutListing> calculated_; // the lists of the running calculation
    bool inExitHandler_ = false;         // an exit handler is running
    Units shownUnits_ = Units::Inches;   // the units the edits, tally and lists are shown in
};
