object Form1: TForm
  Width = 200
  Caption = 'It''s'#13#10 +
    'next'
  Font.Style = [fsBold, fsItalic]
  OnCreate = FormCreate
  object Panel2: TPanel
    Left = $10
    object ComboBox1: TComboBox
      Items.Strings = (
        'one'
        #233'two')
    end
  end
  object ScreenSaver1: TScreenSaver
    ConfigurationBoxStyle = cbsPanel
    ConfigurationBoxPanel = Panel2
  end
end
