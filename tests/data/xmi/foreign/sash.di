<?xml version="1.0" encoding="UTF-8"?>
<di:SashWindowsMngr xmi:version="2.0" xmlns:xmi="http://www.omg.org/XMI" xmlns:di="http://www.eclipse.org/papyrus/0.7.0/sashdi">
  <pageList>
    <availablePage>
      <emfPageIdentifier href="model.notation#_F2vT0IeSEeKlz8WkqB0bbg"/>
    </availablePage>
  </pageList>
  <sashModel currentSelection="//@sashModel/@windows.0/@children.0">
    <windows>
      <children xsi:type="di:TabFolder" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
        <children>
          <emfPageIdentifier href="model.notation#_F2vT0IeSEeKlz8WkqB0bbg"/>
        </children>
      </children>
    </windows>
  </sashModel>
</di:SashWindowsMngr>
